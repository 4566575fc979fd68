// sound_manager.cpp -- start-up, the sound log and shutdown.
#include "sound/sound_manager.h"

#include "platform/crt/crt_file.h"

// Brings sound up in a fixed order (log, device, primary buffer format, module player, events,
// music thread) and takes it down with the thread first and the log last. A failed step in
// InitSoundManager releases the device, and pZVTAPI stays null until a player is obtained, so it
// doubles as the started mark that ShutdownSoundManager tests. The thread sleeps in
// MusicThreadProc until a stream notification or the stop event wakes it. Shutdown joins it before
// taking the music locks, since a thread waiting for one of them could never finish.
SoundManager* g_pSoundManager = nullptr;

namespace {

// "Exit from the thread done", stored in the log's Windows-1251 bytes.
const char kThreadEndLine[] =
    "\xE2\xFB\xF5\xEE\xE4 \xE8\xE7 \xEF\xEE\xF2\xEE\xEA\xE0 "
    "\xEE\xF1\xF3\xF9\xE5\xF1\xF2\xE2\xEB\xE5\xED";

const char kNoPlayerText[] = "Can't find entry point in zvt.dll";

}  // namespace

SoundManager::SoundManager() : SoundManager(SoundSetup{}) {}

SoundManager::SoundManager(const SoundSetup& setup) : setup_(setup) {
  // Both locks exist before the global pointer is set, so code that reaches the manager through it
  // finds them usable.
  InitializeCriticalSection(&request_guard_);
  InitializeCriticalSection(&music_guard_);
  g_pSoundManager = this;
}

SoundManager::~SoundManager() {
  // Shutdown enters both critical sections, so they are deleted only after it. If the manager is
  // already shut down, this returns false and changes nothing.
  ShutdownSoundManager();
  if (log_) crt_fclose(log_);  // a failed start-up keeps the log open until now
  log_ = nullptr;
  DeleteCriticalSection(&music_guard_);
  DeleteCriticalSection(&request_guard_);
  // A manager constructed later has taken over the pointer, which then stays as it is.
  if (g_pSoundManager == this) g_pSoundManager = nullptr;
}

// Flushes after every line, so that the last step reached is on disk if the process dies. Without
// a log file it returns false and start-up goes on.
bool SoundManager::LogLine(const char* text) {
  if (!log_) return false;
  crt_fputs(text, log_);
  crt_fputs("\n", log_);
  crt_fflush(log_);
  return true;
}

// The device may already be null here. Clearing the pointer lets a later InitSoundManager begin
// afresh, while the log stays open.
void SoundManager::FailStart(const char* line1, const char* line2) {
  LogLine(line1);
  if (line2) LogLine(line2);
  if (g_pDS) g_pDS->Release();
  g_pDS = nullptr;
}

bool SoundManager::InitSoundManager(HWND window) {
  if (pZVTAPI) return false;  // already started
  if (log_) crt_fclose(log_);
  log_ = crt_fopen(setup_.log_path, "w");

  if (FAILED(setup_.create_sound(nullptr, &g_pDS, nullptr)) || !g_pDS) {
    g_pDS = nullptr;
    FailStart("Create IDirectSound - FAIL!", "SAFE_RELEASE( g_pDS ). SMDLL is not init");
    return false;
  }
  LogLine("Create IDirectSound - OK!");
  if (FAILED(g_pDS->SetCooperativeLevel(window, DSSCL_PRIORITY))) {
    FailStart("SetCooperativeLevel - FAIL!", "SAFE_RELEASE( g_pDS ). SMDLL is not init");
    return false;
  }
  LogLine("SetCooperativeLevel - OK!");

  buffer_desc_ = DSBUFFERDESC{};
  buffer_desc_.dwSize = sizeof(DSBUFFERDESC);
  buffer_desc_.dwFlags = DSBCAPS_PRIMARYBUFFER;
  IDirectSoundBuffer* primary = nullptr;
  if (FAILED(g_pDS->CreateSoundBuffer(&buffer_desc_, &primary, nullptr)) || !primary) {
    FailStart("CreateSoundBuffer pDSBPrimary - FAIL!", nullptr);
    return false;
  }
  // A frame is 2 channels of 2 bytes, so 4 bytes, and 22050 * 4 = 88200 bytes a second. The player
  // is set to the same format below.
  WAVEFORMATEX format{WAVE_FORMAT_PCM, 2, 22050, 88200, 4, 16, 0};
  if (FAILED(primary->SetFormat(&format))) {
    primary->Release();
    FailStart("pDSBPrimary->SetFormat - FAIL!", "SMDLL is not init");
    return false;
  }
  primary->Release();  // the format stays
  LogLine("Create pDSBPrimary - OK!");

  ZvtGetModApiFn get_api = setup_.get_mod_api;
  if (!get_api) {
    library_ = LoadLibraryA(setup_.player_library);
    if (library_)
      get_api = reinterpret_cast<ZvtGetModApiFn>(GetProcAddress(library_, ZVT_GET_MOD_API));
  }
  if (get_api) get_api(&pZVTAPI);
  // One test covers a library that didn't load, an export that wasn't found and a call that gave
  // no player.
  if (!pZVTAPI) {
    MessageBoxA(nullptr, kNoPlayerText, "Error", MB_ICONERROR | MB_OK);
    if (library_) FreeLibrary(library_);
    library_ = nullptr;
    FailStart(kNoPlayerText, nullptr);
    return false;
  }
  LogLine("Init ZVT lib - OK!\n");
  pZVTAPI->ops->SetOutputFormat(pZVTAPI, 22050, 2, 16);
  pZVTAPI->ops->SetParameter(pZVTAPI, 50);

  ready_ = 1;
  StartMusicThread(window);
  return true;
}

bool SoundManager::ShutdownSoundManager() {
  if (!pZVTAPI) return false;
  // The thread goes first, so that it can't start a pending module on
  // what is released below.
  StopMusicThread();
  EnterCriticalSection(&request_guard_);
  EnterCriticalSection(&music_guard_);
  StopMusicLocked();
  switch_pending_ = 0;
  fading_in_ = 0;
  pending_path_.clear();
  LeaveCriticalSection(&music_guard_);
  LeaveCriticalSection(&request_guard_);
  LogLine("tread  closed");
  CloseMusicEvents();
  LogLine("events  closed \n");

  destroy_samples();
  LogLine("destroy_samples - OK!");

  // The player's code lives in the library, so the player must be released before the library is
  // unloaded.
  pZVTAPI->ops->ReleasePlayer(pZVTAPI);
  pZVTAPI = nullptr;
  if (library_) FreeLibrary(library_);
  library_ = nullptr;
  LogLine("pZVTAPI Release - OK");

  if (g_pDS) g_pDS->Release();
  g_pDS = nullptr;
  LogLine("g_pDS Release - OK");
  ready_ = 0;
  if (log_) crt_fclose(log_);
  log_ = nullptr;
  return true;
}

bool SoundManager::StartMusicThread(HWND) {
  if (!CreateMusicEvents()) return false;
  if (!setup_.music_thread) return true;
  // An earlier stop leaves the flag at 1, which would end a new thread's loop at once.
  InterlockedExchange(&stop_flag_, 0);
  thread_ = reinterpret_cast<HANDLE>(
      _beginthreadex(nullptr, 128000, MusicThreadMain, this, 0, &thread_id_));
  if (!thread_) return false;
  SetThreadPriority(thread_, THREAD_PRIORITY_TIME_CRITICAL);
  return true;
}

void SoundManager::StopMusicThread() {
  if (thread_) {
    // The flag goes up before the event. In the other order the thread could wake, use up the
    // auto-reset event, still read 0 and wait again for good.
    InterlockedExchange(&stop_flag_, 1);
    SetEvent(stop_event_);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    thread_ = nullptr;
  }
  LogLine(kThreadEndLine);
}

// The events exist before the thread and any stream use them.
bool SoundManager::CreateMusicEvents() {
  // Handles that already exist are kept, so a call after a partial failure makes only the ones
  // still lacking.
  for (HANDLE& event : events_) {
    if (!event) event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    if (!event) return false;
  }
  if (!stop_event_) stop_event_ = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  return stop_event_ != nullptr;
}

void SoundManager::CloseMusicEvents() {
  for (HANDLE& event : events_) {
    if (event) CloseHandle(event);
    event = nullptr;
  }
  if (stop_event_) CloseHandle(stop_event_);
  stop_event_ = nullptr;
}

unsigned SoundManager::MusicThreadMain(void* self) {
  static_cast<SoundManager*>(self)->MusicThreadProc();
  return 0;
}

void SoundManager::MusicThreadProc() {
  HANDLE waits[kStreamNotifications + 1];
  for (int i = 0; i < kStreamNotifications; ++i) waits[i] = events_[i];
  waits[kStreamNotifications] = stop_event_;
  while (InterlockedCompareExchange(&stop_flag_, 0, 0) == 0) {
    StartPendingMusic();
    // The result gives the lowest signalled index: 3 means notification 3, while 16 is the stop
    // event, which only leads back to the flag test. Other signalled events stay set for the next
    // pass.
    DWORD woke = WaitForMultipleObjects(kStreamNotifications + 1, waits, FALSE, INFINITE);
    if (woke == WAIT_FAILED) break;
    if (woke < WAIT_OBJECT_0 + kStreamNotifications) OnMusicNotification(int(woke - WAIT_OBJECT_0));
  }
}
