-- The same window as the game's sprites figure: 540 by 960, not waiting for the display.
function love.conf(t)
    t.identity = "pelluna-bench-peer"
    t.window.title = "sprites"
    t.window.width = 540
    t.window.height = 960
    t.window.vsync = 0
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
end
