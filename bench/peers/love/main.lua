-- One Chinese label in the system's CJK face (BENCH_CJK_FONT, the file the
-- game itself opens), drawn once: the frame is presented and the program
-- quits, as the game does with --quit-after-first-frame. With BENCH_IDLE set
-- it keeps LÖVE's own main loop and stays on screen for the idle figure.
local idle = os.getenv("BENCH_IDLE") ~= nil
local font

function love.load()
    local path = os.getenv("BENCH_CJK_FONT")
    local f = assert(io.open(path, "rb"), "cannot open " .. tostring(path))
    local bytes = f:read("*a")
    f:close()
    font = love.graphics.newFont(love.filesystem.newFileData(bytes, "cjk.ttc"), 40)
end

function love.draw()
    love.graphics.setFont(font)
    love.graphics.print("开始游戏", 180, 460)
end

if not idle then
    function love.run()
        love.load()
        return function()
            love.event.pump()
            love.graphics.origin()
            love.graphics.clear(0, 0, 0)
            love.draw()
            love.graphics.present()
            return 0
        end
    end
end
