-- Hears where the plug-in is on a track of its own when Ardour starts, in two steps, each a process of its own. Run by
-- ardour7-lua, with FORMAT ("VST 2.4" or "VST3"), SESSION (a folder) and STEP in the environment, at 48 kHz and 120 BPM.
--
-- STEP=roll makes a new session in SESSION: it records a take of noise from the dummy backend, then puts the plug-in on
-- the track with Roll on and the rhythm knob at 128, and the tap (ardour-tap.lua) after it, and saves the session.
-- STEP=kick does the same with the kick on, the knob at 50 and no take.
-- STEP=play opens that session with buffers of BUFFER samples, starts it at beat FROM and plays BEATS beats. It prints
-- the longest run of digital silence in the plug-in's output after its first frame ("longest silence: 5"), and how many
-- samples after the nearest beat each sound begins that follows 20 ms of quiet, from the first whole beat of the play on
-- ("hits: 242 242").

local rate = 48000
local samplesPerBeat = rate // 2
local step = os.getenv("STEP")
local session_folder = os.getenv("SESSION")
local deadline = os.time() + 120

local function waitFor(what, done)
    while not done() do
        assert(os.time() < deadline, "Ardour never " .. what)
        ARDOUR.LuaAPI.usleep(10000)
    end
end

local backend = AudioEngine:set_backend("None (Dummy)", "", "")
assert(backend, "Ardour has no dummy backend")
backend:set_device_name(step == "roll" and "Uniform White Noise" or "Silence")
backend:set_sample_rate(rate)
if step == "play" then
    backend:set_buffer_size(tonumber(os.getenv("BUFFER")))
end
assert(AudioEngine:start(false) == 0, "the dummy backend does not start")

local function parameterIndex(plugin, name)
    local instance = plugin:to_insert():plugin(0)
    for index = 0, instance:parameter_count() - 1 do
        if instance:parameter_label(index) == name then
            return index
        end
    end
    error("the plug-in has no parameter " .. name)
end

-- The names of the track's processors, in the order in which they run.
local function processorNames(track)
    local names = {}
    for index = 0, 16 do
        local processor = track:nth_processor(index)
        if not processor:isnil() then
            names[#names + 1] = processor:display_name()
        end
    end
    return names
end

-- Whether the tap hears the plug-in's output, and nothing after it.
local function tapAfterPlugin(track)
    local names = processorNames(track)
    for index = 1, #names - 1 do
        if names[index] == "Ordalix Plug-in" then
            return names[index + 1] == "Track Tap"
        end
    end
    return false
end

local function makeSession(controls)
    local session = create_session(session_folder, "session", rate)
    assert(session, "no session")
    local track = session:new_audio_track(2, 2, nil, 1, "take", ARDOUR.PresentationInfo.max_order,
                                          ARDOUR.TrackMode.Normal, true, false):front()
    if step == "roll" then
        local enable = track:rec_enable_control()
        enable:set_value(1, PBD.GroupControlDisposition.NoGroup)
        session:maybe_enable_record(false)
        session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
        waitFor("recorded the take", function() return session:transport_sample() >= 4 * rate end)
        session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
        waitFor("stopped recording", function() return not session:transport_rolling() end)
        enable:set_value(0, PBD.GroupControlDisposition.NoGroup)
        session:disable_record(false, false)
        waitFor("kept the take", function() return track:playlist():n_regions() == 1 end)
    end

    local types = {["VST 2.4"] = ARDOUR.PluginType.LXVST, VST3 = ARDOUR.PluginType.VST3}
    local plugin = ARDOUR.LuaAPI.new_plugin(session, "Ordalix Plug-in", types[os.getenv("FORMAT")], "")
    assert(not plugin:isnil(), "Ardour does not find the " .. os.getenv("FORMAT") .. " file")
    local tap = ARDOUR.LuaAPI.new_luaproc(session, "Track Tap")
    assert(not tap:isnil(), "Ardour does not find the tap")
    -- Both go first on the track, before its fader, the plug-in before the tap.
    assert(track:add_processor_by_index(tap, 0, nil, true) == 0, "the tap does not go on the track")
    assert(track:add_processor_by_index(plugin, 0, nil, true) == 0, "the plug-in does not go on the track")
    assert(tapAfterPlugin(track), "the tap does not come right after the plug-in")
    for _, control in ipairs(controls) do
        ARDOUR.LuaAPI.set_processor_param(plugin, parameterIndex(plugin, control[1]), control[2])
    end
    session:save_state("", false, false, false, false, false)
end

-- The output of the first channel after the plug-in from the block in which the transport began to move, as the tap
-- kept it. The blocks of Ardour's pre-roll come before it, at the transport sample where it starts.
local function tapped(track, from)
    local shmem
    for index = 0, 16 do
        local processor = track:nth_processor(index)
        if not processor:isnil() and processor:display_name() == "Track Tap" then
            shmem = processor:to_insert():plugin(0):to_luaproc():shmem()
        end
    end
    assert(shmem, "the tap is not on the track")
    local capacity = 48000 * 12
    local samples = shmem:to_float(4):array()
    local blocks = shmem:to_int(4 + capacity):array()
    local first, at = nil, 0
    for block = 0, shmem:atomic_get_int(1) - 1 do
        if blocks[3 * block + 1] == from then
            first = at
        end
        at = at + blocks[3 * block + 2]
    end
    assert(first, "the tap heard no block at the start")
    local output = {}
    for index = first + 1, at do
        output[#output + 1] = samples[index]
    end
    return output
end

local function play()
    local session = load_session(session_folder, "session")
    assert(session, "the session does not open")
    local track = session:route_by_name("take"):to_track()
    assert(tapAfterPlugin(track), "the tap does not come right after the plug-in: " .. table.concat(processorNames(track), ", "))
    track:monitoring_control():set_value(ARDOUR.MonitorChoice.MonitorDisk, PBD.GroupControlDisposition.NoGroup)
    local from = math.floor(tonumber(os.getenv("FROM")) * samplesPerBeat + 0.5)
    local to = from + math.floor(tonumber(os.getenv("BEATS")) * samplesPerBeat + 0.5)

    session:request_locate(from, false, ARDOUR.LocateTransportDisposition.MustStop,
                           ARDOUR.TransportRequestSource.TRS_UI)
    waitFor("moved to the start", function() return session:transport_sample() == from end)
    ARDOUR.LuaAPI.usleep(200000)
    session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
    waitFor("played to the end", function() return session:transport_sample() >= to end)
    session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
    waitFor("stopped", function() return not session:transport_rolling() end)

    local output = tapped(track, from)
    local longest, run = 0, 0
    for index = 33, #output do
        run = output[index] == 0 and run + 1 or 0
        longest = math.max(longest, run)
    end
    print("longest silence: " .. longest)

    local hits, lastLoud, quiet = {}, -rate, rate // 50
    local firstBeat = math.ceil(from / samplesPerBeat) * samplesPerBeat
    for index = 1, #output do
        if math.abs(output[index]) > 0.01 then
            local at = from + index - 1
            if index - lastLoud > quiet and at > firstBeat - samplesPerBeat // 4 then
                hits[#hits + 1] = tostring(at - math.floor(at / samplesPerBeat + 0.5) * samplesPerBeat)
            end
            lastLoud = index
        end
    end
    print("hits: " .. table.concat(hits, " "))
end

if step == "roll" then
    makeSession({{"RytmKnobRot", 128 / 255}, {"RytmRoll", 1}})
elseif step == "kick" then
    makeSession({{"RytmKnobRot", 50 / 255}, {"RytmKick", 1}})
else
    play()
end
close_session()
