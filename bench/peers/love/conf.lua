-- The smallest LÖVE program the benchmark compares the game with: a
-- portrait window of the game's size and one text label.
function love.conf(t)
    t.identity = "vorlune-bench-peer"
    t.window.title = "peer"
    t.window.width = 540
    t.window.height = 960
    t.window.vsync = 1
    -- Modules a label does not need stay off, as a careful developer would set it.
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
    t.modules.video = false
end
