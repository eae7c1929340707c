#include "core/TransportFollower.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

constexpr double rate = 48000.0;
constexpr int block = 4800;  // samples: 0.2 beat at 120 BPM, 0.25 at 150

HostTransport playingAt(double position, std::optional<double> tempo, std::optional<std::int64_t> samples) {
    return {.playing = true, .position = position, .tempo = tempo, .samples = samples};
}

/// What a second block tells of the host, after a first at beat 4 and 120 BPM, sample 96000, 4800 samples long.
TEST(TransportFollower, TellsAJumpFromATempoStepByBothTemposAndTheSamplePosition) {
    const struct {
        const char* name;
        HostTransport first, second;
        TransportMove move;
    } cases[] = {
        {"played on", playingAt(4.0, 120, 96000), playingAt(4.2, 120, 100800), TransportMove::none},
        {"rounded to 1/960 beat", playingAt(4.0, 120, 96000), playingAt(4.2 + 1.0 / 960, 120, 100800),
         TransportMove::none},
        {"stepped to 150 BPM within the block", playingAt(4.0, 120, 96000), playingAt(4.23, 150, 100800),
         TransportMove::retimed},
        {"the same, as far as the tempos alone tell", playingAt(4.0, 120, 96000), playingAt(4.23, 150, 0),
         TransportMove::retimed},
        {"stepped up and back within the block", playingAt(4.0, 120, 96000), playingAt(4.3, 120, 100800),
         TransportMove::retimed},
        {"relocated", playingAt(4.0, 120, 96000), playingAt(9.0, 120, 216000), TransportMove::relocated},
        // The clock takes that for a jump all the same, since no tempo step within one block moves a host a beat away.
        {"relocated by a host that counts its samples on", playingAt(4.0, 120, 96000), playingAt(9.0, 120, 100800),
         TransportMove::retimed},
        {"looped back by a host that counts its samples on", playingAt(4.0, 120, 96000), playingAt(1.0, 120, 100800),
         TransportMove::relocated},
        {"relocated by a host that gives no sample position", playingAt(4.0, 120, {}), playingAt(9.0, 120, {}),
         TransportMove::relocated},
        {"no tempo, played on", playingAt(4.0, {}, 96000), playingAt(4.3, {}, 100800), TransportMove::none},
        {"no tempo, relocated", playingAt(4.0, {}, 96000), playingAt(4.3, {}, 200000), TransportMove::relocated},
        {"no tempo and no sample position", playingAt(4.0, {}, {}), playingAt(9.0, {}, {}), TransportMove::none},
        // A host may give any count: one that stands at the end of the range is no count of a played block.
        {"a sample count that stands at its end", playingAt(4.0, 120, INT64_MAX), playingAt(4.2, 120, INT64_MAX),
         TransportMove::none},
    };
    for (const auto& [name, first, second, move] : cases) {
        SCOPED_TRACE(name);
        TransportFollower follower;
        EXPECT_EQ(follower.follow(first, block, rate), true);
        EXPECT_EQ(follower.takeMove(), TransportMove::started);
        EXPECT_EQ(follower.follow(second, block, rate), std::nullopt);
        EXPECT_EQ(follower.takeMove(), move);
    }
}

/// The move is kept until the clock follows, and the greatest of several counts; a stop and a start while bypassed
/// are a start, and playing on while bypassed a jump.
TEST(TransportFollower, KeepsTheGreatestMoveUntilTheClockFollows) {
    TransportFollower follower;
    follower.follow(playingAt(0.0, 120, 0), block, rate);
    EXPECT_TRUE(follower.isStarting());
    follower.follow(playingAt(0.2, 120, 4800), block, rate);
    EXPECT_EQ(follower.takeMove(), TransportMove::started);

    follower.follow(playingAt(7.0, 120, 200000), block, rate);
    follower.follow(playingAt(7.2, 150, 204800), block, rate);
    EXPECT_EQ(follower.takeMove(), TransportMove::relocated);

    EXPECT_EQ(follower.followBypassed(true), std::nullopt);
    EXPECT_EQ(follower.takeMove(), TransportMove::relocated);
    EXPECT_EQ(follower.followBypassed(false), false);
    EXPECT_EQ(follower.followBypassed(true), true);
    EXPECT_EQ(follower.follow(playingAt(3.0, 120, 72000), block, rate), std::nullopt);
    EXPECT_EQ(follower.takeMove(), TransportMove::started);

    follower.restart();
    follower.follow(playingAt(3.2, 120, 76800), block, rate);
    EXPECT_EQ(follower.takeMove(), TransportMove::started);
}

}  // namespace
