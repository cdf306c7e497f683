-- The game's sprites figure written for another engine: SPRITES soft dots of 16 by 16 pixels crossing the window and
-- coming back in at the other side, each drawn on its own as a game would. Prints the median frame in milliseconds,
-- from the start of the frame's update to the end of its presentation.
local count = tonumber(os.getenv("SPRITES") or "10000")
local runs = tonumber(os.getenv("RUNS") or "200")

local function softDot()
    local size = 16
    local data = love.image.newImageData(size, size)
    for y = 0, size - 1 do
        for x = 0, size - 1 do
            local dx, dy = (x + 0.5) / size - 0.5, (y + 0.5) / size - 0.5
            local light = 1 - math.sqrt(dx * dx + dy * dy)
            data:setPixel(x, y, 0.4 * light, 0.8 * light, light, light)
        end
    end
    return love.graphics.newImage(data)
end

function love.run()
    local width, height = love.graphics.getDimensions()
    local dot = softDot()
    love.graphics.setBlendMode("alpha", "premultiplied")
    local random = love.math.newRandomGenerator(1)
    local x, y, vx, vy = {}, {}, {}, {}
    for i = 1, count do
        x[i], y[i] = random:random() * width, random:random() * height
        vx[i], vy[i] = (random:random() - 0.5) * 200, (random:random() - 0.5) * 200
    end

    local times = {}
    local frame = 0
    local warmup = math.floor(runs / 10) + 1
    return function()
        love.event.pump()
        for name in love.event.poll() do
            if name == "quit" then return 1 end
        end
        local start = love.timer.getTime()
        local dt = 1 / 60
        for i = 1, count do
            x[i] = (x[i] + vx[i] * dt) % width
            y[i] = (y[i] + vy[i] * dt) % height
        end
        love.graphics.origin()
        love.graphics.clear(0, 0, 0, 1)
        for i = 1, count do
            love.graphics.draw(dot, x[i], y[i], 0, 1, 1, 8, 8)
        end
        love.graphics.present()
        frame = frame + 1
        if frame > warmup then
            times[#times + 1] = (love.timer.getTime() - start) * 1000
        end
        if #times == runs then
            table.sort(times)
            print(string.format("%.3f", times[math.floor(#times / 2) + 1]))
            io.stdout:flush()
            return 0
        end
    end
end
