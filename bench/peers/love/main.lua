-- One label; quits after the second drawn frame, unless BENCH_IDLE is set
-- (then it stays on screen for the idle measurement).
local idle = os.getenv("BENCH_IDLE") ~= nil
local frames = 0

function love.draw()
    love.graphics.print("Vorlune", 200, 460)
    frames = frames + 1
    if frames == 2 and not idle then love.event.quit() end
end
