extends Label

# Quits after the second frame, unless BENCH_IDLE is set (then it stays on
# screen for the idle measurement).
var frames = 0
var idle = OS.get_environment("BENCH_IDLE") != ""

func _process(_delta):
    frames += 1
    if frames == 2 and not idle:
        get_tree().quit()
