ardour {
    ["type"] = "dsp",
    name = "Track Tap",
    category = "Utility",
    license = "MIT",
    author = "Velmora",
    description = [[Passes its audio on untouched and keeps the first channel of each block, with the transport sample
and whether the transport rolled, for the session script to read back.]]
}

-- Shared memory, in 32-bit words: [0] samples kept, [1] blocks kept, then `capacity` samples, then three words a
-- block: the transport sample, the length and 1 while rolling.
local capacity = 48000 * 12  -- samples
local blocks = capacity // 16
local samplesAt = 4
local blocksAt = samplesAt + capacity

function dsp_ioconfig()
    return {{audio_in = -1, audio_out = -1}}
end

function dsp_init(rate)
end

local channels = 0

function dsp_configure(ins, outs)
    channels = ins:n_audio()
    self:shmem():allocate(blocksAt + 3 * blocks)
    self:shmem():clear()
end

function dsp_runmap(bufs, in_map, out_map, n_samples, offset)
    local audio = ARDOUR.DataType("audio")
    for c = 0, channels - 1 do
        local ib, ob = in_map:get(audio, c), out_map:get(audio, c)
        if ib ~= ARDOUR.ChanMapping.Invalid and ob ~= ARDOUR.ChanMapping.Invalid and ib ~= ob then
            ARDOUR.DSP.copy_vector(bufs:get_audio(ob):data(offset), bufs:get_audio(ib):data(offset), n_samples)
        end
    end
    local shmem = self:shmem()
    local kept = shmem:atomic_get_int(0)
    local block = shmem:atomic_get_int(1)
    if kept + n_samples > capacity or block >= blocks then
        return
    end
    local channel = in_map:get(audio, 0)
    if channel ~= ARDOUR.ChanMapping.Invalid then
        ARDOUR.DSP.copy_vector(shmem:to_float(samplesAt + kept), bufs:get_audio(channel):data(offset), n_samples)
    else
        ARDOUR.DSP.memset(shmem:to_float(samplesAt + kept), 0, n_samples)
    end
    local record = shmem:to_int(blocksAt + 3 * block):array()
    record[1] = Session:transport_sample()
    record[2] = n_samples
    record[3] = Session:transport_rolling() and 1 or 0
    shmem:atomic_set_int(1, block + 1)
    shmem:atomic_set_int(0, kept + n_samples)
end
