-- Puts plug-in files, each on a track of its own, in a new session and prints the delay that each tells the host.
-- Run by ardour7-lua, with FORMATS ("VST 2.4", "VST3" or both, in the order given, separated by a comma), RATE (in Hz)
-- and SESSION (a folder that does not exist yet) in the environment. Of two files, the second is refused the unit and
-- says so. With BOXES set, it waits until that many of the plug-in's warning boxes are on the screen.

local rate = tonumber(os.getenv("RATE"))
local backend = AudioEngine:set_backend("None (Dummy)", "", "")
assert(backend, "Ardour has no dummy backend")
backend:set_sample_rate(rate)
assert(AudioEngine:start(false) == 0, "the dummy backend does not start")
local session = create_session(os.getenv("SESSION"), "session", rate)
assert(session, "no session")

local types = {["VST 2.4"] = ARDOUR.PluginType.LXVST, VST3 = ARDOUR.PluginType.VST3}
local plugins = {}
for name in string.gmatch(os.getenv("FORMATS"), "[^,]+") do
    assert(types[name], "no such format: " .. name)
    local plugin = ARDOUR.LuaAPI.new_plugin(session, "Ordalix Plug-in", types[name], "")
    assert(not plugin:isnil(), "Ardour does not find the " .. name .. " file")
    local track = session:new_audio_track(2, 2, nil, 1, name, ARDOUR.PresentationInfo.max_order,
                                          ARDOUR.TrackMode.Normal, true, false):front()
    assert(track:add_processor_by_index(plugin, 0, nil, true) == 0, "the " .. name .. " file does not go on a track")
    plugins[#plugins + 1] = {name, plugin}
end

local function boxesShown()
    -- Ends by a time limit, in seconds, so that a request that hangs fails the session.
    local list = io.popen("timeout 60 xdotool search --onlyvisible --name '^Ordalix Plug-in$' 2>/dev/null")
    local count = 0
    for _ in list:lines() do
        count = count + 1
    end
    list:close()
    return count
end

local deadline = os.time() + 120
while boxesShown() < tonumber(os.getenv("BOXES") or "0") do
    assert(os.time() < deadline, "the warning boxes do not show")
    ARDOUR.LuaAPI.usleep(100000)
end

for _, each in ipairs(plugins) do
    print(each[1] .. ": " .. each[2]:signal_latency())
end
close_session()
