// sound_manager.h -- the game's sound: sound-effect samples with volume, pan
// and overlapping plays, the rule for sounds at a world position, and tracker
// music streamed from the module player on a music thread with cross-fades.
//
// Samples are played from the main thread only. PlayMusic and SetMusicVolume
// are main-thread calls that the music thread answers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/dsound/dsound.h"
#include "platform/sync/sync.h"
#include "sound/ogg_decode.h"
#include "sound/sound_ids.h"
#include "sound/zvt_api.h"

struct CrtFile;

// One loaded sound effect.
struct SampleEntry {
  IDirectSoundBuffer* main_buffer = nullptr;    // the whole sample
  std::vector<IDirectSoundBuffer*> duplicates;  // for overlapping plays; owned
  SoundId id = 0;
  uint8_t may_overlap = 1;
  PcmData pcm;  // freed after each upload; the path stays for refills

  // Releases the duplicates, then the main buffer, and frees the PCM bytes.
  void Release();
};

// What the manager stands on. Tests replace the device, the player and the
// thread.
struct SoundSetup {
  HRESULT (*create_sound)(const GUID*, IDirectSound8**, void*) = DirectSoundCreate8;
  ZvtGetModApiFn get_mod_api = nullptr;  // set: used instead of loading the plugin
  const char* player_library = ZVT_LIBRARY_FILE;
  const char* log_path = "sound_log.txt";
  // False: no music thread; the caller runs StartPendingMusic and
  // OnMusicNotification itself.
  bool music_thread = true;
};

// The music stream: 3 s of 22050 Hz 16-bit stereo, 16 notifications.
constexpr DWORD kStreamBytes = 264600;
constexpr int kStreamNotifications = 16;
constexpr DWORD kStreamSegmentBytes = 16536;  // 264600 / 16, to a whole frame
constexpr DWORD kStreamFirstFillBytes = 15 * kStreamSegmentBytes;

// A snapshot of the music fields, for tests.
struct MusicState {
  bool stream = false;
  bool playing = false;
  bool switch_pending = false;
  bool fading_in = false;
  int fade_volume = 0;
  float fade_step = 0;
  int target_volume = 0;
  LONG stream_volume = 0;
  std::string pending_path;
};

class SoundManager {
 public:
  SoundManager();
  explicit SoundManager(const SoundSetup& setup);
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;
  virtual ~SoundManager();

  // Starts the device, the log and the module player, then the music thread.
  // False leaves the manager silent for the run.
  bool InitSoundManager(HWND window);
  // False when not started, the file doesn't decode, or no buffer can hold it.
  bool LoadSample(SoundId id, const char* path, uint8_t may_overlap);
  // Volume 0..100, pan -10000..10000. True when playback started, and for a
  // volume of 0 or below (nothing plays); false when not started, the id is
  // not loaded, or a sample that may not overlap is playing.
  bool PlaySample(SoundId id, int volume, int pan, bool loop);
  // A sound at world (x, y) heard from the camera centre: quieter with
  // distance, silent past 500 units, panned hard beyond 200 units aside.
  bool PositionalSound(SoundId id, float x, float y, float camera_x, float camera_y,
                       int sound_volume);
  // Stops the music thread and releases everything; false when there is
  // nothing to shut down (also on a second call).
  bool ShutdownSoundManager();

  // Plays a module file, looping: at once with a fade-in when nothing plays,
  // otherwise after the current music has faded out (the newest request
  // wins). False when not started, the file can't be read or loaded, the
  // stream can't be made, or the request only replaced a pending one.
  bool PlayMusic(const char* path);
  // Music volume 0..100, also the end of fade-ins.
  bool SetMusicVolume(int volume);
  // Stops and releases the stream and the module; false when none plays.
  bool StopMusic();
  bool StartMusicThread(HWND window);
  void StopMusicThread();

  // The music thread's steps: starts a pending module once the music it
  // replaces has stopped; handles notification i (fades, then the refill).
  bool StartPendingMusic();
  void OnMusicNotification(int i);
  // Renders the segment that notification i has just passed (the first fill
  // of a new stream renders the first fifteen).
  bool FillMusicSegment(int i);

  SampleEntry* FindSample(SoundId id);
  bool ready() const { return ready_ != 0; }
  IDirectSound8* sound_device() const { return g_pDS; }
  HANDLE music_event(int i) const { return events_[i]; }
  IDirectSoundBuffer* stream_buffer() const { return stream_buffer_; }
  MusicState GetMusicState();

 private:
  bool LogLine(const char* text);
  bool DecodeAndUpload(PcmData& pcm, IDirectSoundBuffer* buffer);
  bool PlayBuffer(PcmData& pcm, IDirectSoundBuffer* buffer, int volume, int pan, bool loop);
  bool RestoreBuffer(PcmData& pcm, IDirectSoundBuffer* buffer);
  bool destroy_samples();
  void FailStart(const char* line1, const char* line2);

  // Music, with request_guard_ held: the whole of PlayMusic.
  bool PlayMusicRequested(const char* path);
  // With music_guard_ held.
  bool CreateMusicStream();
  void ReleaseMusicStream();
  bool StopMusicLocked();
  void SetStreamVolume(int volume);
  bool CreateMusicEvents();
  void CloseMusicEvents();
  void MusicThreadProc();
  static unsigned MusicThreadMain(void* self);

  SoundSetup setup_;
  CrtFile* log_ = nullptr;
  ModPlayerApi* pZVTAPI = nullptr;  // set once start-up has completed
  HMODULE library_ = nullptr;
  std::vector<std::unique_ptr<SampleEntry>> samples_;
  IDirectSound8* g_pDS = nullptr;
  uint8_t ready_ = 0;
  DSBUFFERDESC buffer_desc_{};

  // Music. request_guard_ serialises PlayMusic with the thread's start of a
  // pending module and is always taken before music_guard_, which guards
  // every field below and every call into the player.
  CRITICAL_SECTION request_guard_;
  CRITICAL_SECTION music_guard_;
  IDirectSoundBuffer* stream_buffer_ = nullptr;
  IDirectSoundNotify* notify_ = nullptr;
  DSBPOSITIONNOTIFY notification_table_[kStreamNotifications] = {};
  HANDLE events_[kStreamNotifications] = {};  // auto-reset, one per notification
  HANDLE stop_event_ = nullptr;               // wakes the thread to stop
  uint8_t playing_ = 0;
  int32_t first_fill_ = 1;
  uint8_t switch_pending_ = 0;
  uint8_t fading_in_ = 0;
  std::string pending_path_;
  int32_t music_target_volume = 100;
  int32_t fade_volume_ = 0;
  float fade_step_ = 10.0f;
  HANDLE thread_ = nullptr;
  unsigned thread_id_ = 0;
  volatile LONG stop_flag_ = 0;
};

// Set by the constructor.
extern SoundManager* g_pSoundManager;

// Hundredths of a decibel for a sample volume 1..100 (v * 50 - 5000; above
// 100 plays at full volume) and for a music volume (0 and below is silence).
LONG SampleVolumeToBuffer(int volume);
LONG MusicVolumeToBuffer(int volume);

// The rule for a sound at offset (dx, dy) from the camera centre.
struct PositionalPlay {
  bool audible;
  int volume;
  int pan;
};
PositionalPlay PositionalSoundRule(float dx, float dy, int sound_volume);
