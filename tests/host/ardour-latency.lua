-- Puts one plug-in file on a track of a new session and prints the delay that it tells the host.
-- Run by ardour7-lua, with FORMAT ("VST 2.4" or "VST3"), RATE (in Hz) and SESSION (a folder that does not exist yet)
-- in the environment. One file a process: the second would be refused the unit and say so.

local rate = tonumber(os.getenv("RATE"))
local backend = AudioEngine:set_backend("None (Dummy)", "", "")
assert(backend, "Ardour has no dummy backend")
backend:set_sample_rate(rate)
assert(AudioEngine:start(false) == 0, "the dummy backend does not start")
local session = create_session(os.getenv("SESSION"), "latency", rate)
assert(session, "no session")

local name = os.getenv("FORMAT")
local type = ({["VST 2.4"] = ARDOUR.PluginType.LXVST, VST3 = ARDOUR.PluginType.VST3})[name]
assert(type, "no such format: " .. tostring(name))
local plugin = ARDOUR.LuaAPI.new_plugin(session, "Ordalix Plug-in", type, "")
assert(not plugin:isnil(), "Ardour does not find the " .. name .. " file")
local track = session:new_audio_track(2, 2, nil, 1, name, ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal,
                                      true, false):front()
assert(track:add_processor_by_index(plugin, 0, nil, true) == 0, "the " .. name .. " file does not go on a track")
print(name .. ": " .. plugin:signal_latency())
close_session()
