extends Label

# One Chinese label in the system's CJK face (BENCH_CJK_FONT, the file the
# game itself opens); quits once its first frame has been drawn, as the game
# does with --quit-after-first-frame, unless BENCH_IDLE is set (then it stays
# on screen for the idle figure).
var idle = OS.get_environment("BENCH_IDLE") != ""

func _ready():
    var data = DynamicFontData.new()
    data.font_path = OS.get_environment("BENCH_CJK_FONT")
    var font = DynamicFont.new()
    font.font_data = data
    font.size = 40
    add_font_override("font", font)
    text = "开始游戏"
    if not idle:
        VisualServer.connect("frame_post_draw", self, "_drawn")

func _drawn():
    get_tree().quit()
