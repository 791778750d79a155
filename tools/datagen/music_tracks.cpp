// The music table (one style row per track) and the generator step that
// composes each track and writes it as Ogg Vorbis under "system/plom_snd/".
// Every file is decoded again after writing and its length checked, so a
// broken encode stops the generator instead of reaching the game.
#include "tools/datagen/music_tracks.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/datagen/music_vorbis.h"

namespace datagen {

// Keys are given by their root in octave 4 (C4 = 60); the bass plays two
// octaves lower, the melody one octave higher.
const MusicTrackDef kMusicTracks[kMusicTrackCount] = {
    {"bgm/rv8106plus.ogg", "opening waves of a stage: bright and bouncy", 0, 124, 60, Scale::Major, 16,
     {{0, false}, {7, false}, {9, true}, {5, false}}, 4, 1, 2, false, 1, LeadVoice::Square, 0.6f, 0.0f, 0x1061u},
    {"bgm/rv8107.ogg", "boss fights: tense minor drive", 1, 140, 57, Scale::Minor, 16,
     {{0, true}, {8, false}, {3, false}, {10, false}}, 4, 2, 1, true, 2, LeadVoice::Saw, 0.8f, 0.0f, 0x1071u},
    {"bgm/rv8108.ogg", "late waves: determined and driving", 2, 132, 64, Scale::Dorian, 16,
     {{0, true}, {5, false}, {0, true}, {10, false}}, 4, 3, 3, false, 2, LeadVoice::Square, 0.7f, 0.0f, 0x1081u},
    {"bgm/rv8111.ogg", "results tally: relaxed and warm", 3, 100, 65, Scale::Major, 12,
     {{0, false}, {9, true}, {2, true}, {7, false}}, 4, 0, 0, false, 1, LeadVoice::Bell, 0.45f, 0.35f, 0x1111u},
    {"bgm/rv8107short.ogg", "middle waves: steady groove", 5, 128, 55, Scale::Mixolydian, 16,
     {{0, false}, {10, false}, {5, false}, {0, false}}, 4, 1, 3, true, 0, LeadVoice::Saw, 0.65f, 0.0f, 0x1075u},
    {"bgm/rv8106.ogg", "ending credits: gentle and thankful", 6, 88, 62, Scale::Major, 12,
     {{0, false}, {7, false}, {9, true}, {4, true}, {5, false}, {0, false}, {5, false}, {7, false}}, 8, 0, 0, false, 1,
     LeadVoice::Soft, 0.4f, 0.0f, 0x1066u},
    {"bgm/rv8107long_remix.ogg", "final fight: fast and urgent", 7, 150, 62, Scale::Minor, 20,
     {{0, true}, {8, false}, {10, false}, {0, true}, {5, true}, {8, false}, {7, true}, {10, false}}, 8, 2, 2, true, 2,
     LeadVoice::Saw, 0.85f, 0.0f, 0x1077u},
    {"bgm/slot.ogg", "slot machine fish: playful jingle", -1, 150, 70, Scale::Major, 16,
     {{0, false}, {5, false}, {7, false}, {0, false}}, 4, 4, 4, true, 1, LeadVoice::Bell, 0.75f, 0.5f, 0x5107u},
};

namespace {

constexpr float kVorbisQuality = 0.3f;

void WriteMusic(const Options& opt) {
  std::vector<std::string> ogg(kMusicTrackCount);
  synth::ParallelFor(kMusicTrackCount, [&](int i) {
    const MusicTrackDef& def = kMusicTracks[i];
    std::vector<synth::Wave> pcm = ComposeTrack(def);
    std::string bytes = EncodeOggVorbis(pcm, kMusicRate, kVorbisQuality, 0x6d75 + i);
    DecodedOgg check;
    std::string error;
    if (!DecodeOggVorbis(bytes, check, error))
      throw std::runtime_error(std::string("music ") + def.file + " does not decode: " + error);
    size_t got = check.samples.empty() ? 0 : check.samples[0].size();
    if (check.channels != 2 || check.rate != kMusicRate || got != pcm[0].size())
      throw std::runtime_error(std::string("music ") + def.file + " decodes to " + std::to_string(got) +
                               " frames, wrote " + std::to_string(pcm[0].size()));
    ogg[i] = std::move(bytes);
  });
  for (int i = 0; i < kMusicTrackCount; ++i)
    WriteBytes(opt, std::string("system/plom_snd/") + kMusicTracks[i].file, ogg[i].data(), ogg[i].size());
}

}  // namespace

DATAGEN_STEP("55-music", WriteMusic);

}  // namespace datagen
