// What the kit's modules share among themselves. Game code never includes this.
#pragma once
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct SDL_Window;
struct SDL_SysWMmsg;

namespace kit {

// Buffers of at least this many bytes are taken zeroed from the C library
// (fresh pages the system hands out already clear), so a large clear picture
// costs nothing until it is drawn into, and its untouched parts never do.
constexpr std::size_t kZeroedBufferBytes = std::size_t(64) << 10;

// A zeroed buffer of at least kZeroedBufferBytes; while the game loads, cut
// from regions of huge pages (kit/zeroed_memory.cpp). Null when out of
// memory. FreeZeroedBuffer takes it back, given the same size.
void* AllocZeroedBuffer(std::size_t bytes);
void FreeZeroedBuffer(void* p, std::size_t bytes);
// Loading on or off: buffers come from the loading regions only while on.
void SetLoadingMemory(bool on);

// An allocator that leaves new elements uninitialised on resize: pixel
// buffers that a decoder fills whole need no clearing pass first (assign()
// and value-initialising calls still clear). Large buffers start zeroed
// (kZeroedBufferBytes).
template <class T>
struct NoInitAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = NoInitAllocator<U>;
  };
  NoInitAllocator() = default;
  template <class U>
  NoInitAllocator(const NoInitAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n < kZeroedBufferBytes / sizeof(T)) return std::allocator<T>::allocate(n);
    if (n > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
    void* p = AllocZeroedBuffer(n * sizeof(T));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n < kZeroedBufferBytes / sizeof(T)) std::allocator<T>::deallocate(p, n);
    else FreeZeroedBuffer(p, n * sizeof(T));
  }
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};
using PixelVector = std::vector<uint32_t, NoInitAllocator<uint32_t>>;

// A decoded picture: premultiplied ARGB32 (0xAARRGGBB in a uint32_t), rows top to bottom.
struct ImageData {
  int w = 0, h = 0;
  PixelVector px;
};

// ---- files (kit/file_open.cpp) ----------------------------------------------
// Opens a plain file to read (see kit/file.h): -1, with the reason in *why,
// for anything else or a file above maxBytes (negative: no cap). The
// descriptor reads blocking and closes on exec; *size gets the file's size.
int OpenPlainFile(const char* pathUtf8, long long maxBytes, long long* size, std::string* why);
// Whether a failed load of pathUtf8, refused for why, is to be said on
// stderr: a name refused as no file at all (a link to a device, a pipe, a
// folder) is said once per run, however often the game tries it again (the
// music player retries its songs); every other refusal is said each time.
// Any thread.
bool SayLoadRefusal(const std::string& pathUtf8, const std::string& why);
// Reads up to len bytes (fewer only at the end of the file); -1 on an error.
long long ReadFromFile(int fd, void* buf, std::size_t len);
// Reads the file from where it stands, at most maxBytes, into out; false on an error.
bool ReadOpenFile(int fd, std::size_t maxBytes, long long sizeHint, std::string& out);
// For tests: every open of this path (as the reader names it) waits, as on a
// file system that has stopped answering, until another path or null is
// given. A load that never finishes, without a pipe (which is refused).
void HoldFileOpensForTest(const char* pathUtf8);

// ---- graph (kit/graph_*.cpp) -----------------------------------------------
// The box a picture is at most drawn fitted into (0 x 0: drawn at any size).
struct DecodeFit {
  int w = 0, h = 0;
};
// Decodes PNG, JPEG or BMP by content, premultiplying. Thread-safe. False with a
// reason in *err for a missing, truncated or corrupt file. A picture larger
// than it is ever drawn (fitted into fit, or above the largest image side) is
// decoded smaller, but never smaller than that: a JPEG by its decoder's own
// scaling, other formats shrunk by whole blocks after decoding.
bool DecodeImageFile(const std::string& pathUtf8, ImageData& out, std::string* err, const DecodeFit& fit = {});
bool EncodePng(const std::string& pathUtf8, const ImageData& premultiplied);  // writes straight alpha
int CreateGraphFromImage(ImageData&& img);       // a new image handle, -1 on failure
void SetBackScreenSize(int w, int h);            // called by SetGraphMode / DxLib_Init
// Executes pending drawing on the back screen and gives its pixels (valid until
// the next draw call, present or change of the window).
const uint32_t* FlushBackScreen(int* w, int* h);
// The same, and hands over flags for the rows of the back screen changed since
// the last call (one per row; all set after anything the kit cannot follow).
const uint32_t* FlushBackScreenChanges(int* w, int* h, std::vector<uint8_t>& rows);
// The back screen drawn straight into memory the window lends it (its
// surface's pixels: w x h, rows w pixels apart). MoveBackScreenInto copies the
// back screen's pixels there, and every later draw lands there, until
// MoveBackScreenHome copies them back into the back screen's own memory (and
// gives where they are now), which must happen before the lender frees or
// reuses its memory. The pixels stay what they were through both moves.
// Game thread, between flushes (no band of rows is drawn meanwhile).
// MoveBackScreenInto is false, moving nothing, for a back screen of another size.
bool MoveBackScreenInto(uint32_t* memory, int w, int h);
const uint32_t* MoveBackScreenHome();
bool BackScreenLivesAt(const uint32_t* memory);  // the back screen's pixels are drawn at memory now
int GraphAsyncState(int handle);                 // CheckHandleASyncLoad for images
int GraphAsyncPending();                         // images (and movies) that still answer "loading"
int GraphLoadsRunning();                         // images and movies whose loader has not finished yet
int MovieAsyncState(int handle);                 // CheckHandleASyncLoad for movies
int MovieAsyncPending();                         // movies that still answer "loading"
int MoviesOpening();                             // movies whose worker is still opening the file
// For tests: each time a movie's worker has found nothing to do, it waits this
// long while holding its lock before it sleeps (0, the default: not at all),
// which widens the moment a stop asked without that lock would be missed.
void SetMovieSleepPauseForTest(int microseconds);
void ShutdownGraph();                            // deletes everything, joins the workers
// Joins the loader, read-ahead and render helpers (they start again when
// needed); false, stopping nothing, while a movie's decoder runs.
bool StopGraphHelperThreads();
// Once a pass: the helpers that run only on idle cores start again for the
// work still waiting, once the cores stand idle.
void TendIdleHelpers();
// For a process that ends at once, without its normal closing (the display
// lost): stops the helpers that run only on idle cores, and waits until they
// have left or within has passed; whether they all left. A process must not
// end with such a thread still in it: on a busy machine the last of its
// threads takes the process's memory down, and that one is let run only now
// and then. The helpers do not start again.
bool EndIdleHelpers(std::chrono::milliseconds within);

// ---- font -------------------------------------------------------------------
void ShutdownFonts();

// ---- sound ------------------------------------------------------------------
int SoundAsyncState(int handle);
// A ready streamed sound over the sound track of a movie file, -1 when none can be made.
int CreateMovieTrackSound(const std::string& pathUtf8, int64_t totalMs);
int SoundAsyncPending();                         // sounds that still answer "loading"
int SoundLoadsRunning();                         // sounds whose loader has not finished yet
void StopSoundHelperThreads();                   // joins the loader and the read-ahead helpers (they start again when needed)
bool OpenAudioDevice(bool headless);             // false: runs on the silent device
void AdvanceSilentDevice(int ms);                // the virtual clock moved on (headless)
void ShutdownSound();

// ---- system -------------------------------------------------------------------
bool AsyncLoadEnabled();                         // SetUseASyncLoadFlag
bool Headless();
void AdvanceVirtualClock(int ms);
// Headless: waits (within a bound) for the loads on the loader threads, so
// that time moves on only with them done (kit/time_rand.cpp).
void SettleBackgroundLoads();
// The pass of the game loop the kit is in (never 0). An asynchronous load
// remembers the pass it started in and answers "loading" throughout that
// pass, whatever its loader has done meanwhile: its outcome shows from the
// next pass on. EndLoadPass starts the next pass; the game ends each pass by
// waiting out its tick (WaitTimer) and pumping the window's messages
// (ProcessMessage), and both call it. Headless, it settles the loads in
// flight first, so what a load answers in the next pass is the same in every
// run however fast the loader was.
uint32_t LoadPass();
void EndLoadPass();
// Whether an asynchronous load started in pass `started` (0: a load made at
// once) still keeps its outcome back.
inline bool LoadHeldBack(uint32_t started) { return started != 0 && started == LoadPass(); }

// ---- window / input (kit/window_*.cpp, kit/input_*.cpp) ------------------------
bool OpenWindow();                               // false with a message on stderr
void CloseWindow();
void PresentBackScreen();                        // no-op headless
bool PresentsToSurface();                        // frames are shown through the window surface
// A pixel of the window's surface as 0xRRGGBB (false without a surface); for tests.
bool ReadWindowSurfacePixel(int x, int y, uint32_t* rgb);
// Whether a window of the frame's size may have the back screen drawn
// straight into its surface (on unless turned off); off, the changed rows are
// copied there as into a surface whose rows have gaps. For tests and measurements.
void AllowBackScreenInSurface(bool allowed);
bool BackScreenInSurface();                      // the back screen is drawn into the window surface now
SDL_Window* GameWindow();                        // null while no window is open; for tests
bool PumpEvents();                               // false once the window was closed
// Whether a device node of a GPU the renderer could draw on exists for this
// process (a kernel render node or the NVIDIA device); no driver is started.
bool GpuDevicePresent();
// The window on an X11 display (kit/window_x11.cpp); nothing on other drivers.
// Watch: errors about the window, its destruction from outside and a lost
// display are caught instead of ending the process inside Xlib. Note: one
// window-system event from the pump. Lost: the window was destroyed from
// outside. Forget: after the window was destroyed, before the display is closed.
// TakeX11Errors: the game's handlers of protocol errors and of a lost display
// take over from Xlib's (which end the process with exit), for the rest of the
// process; called before SDL connects to the display.
void TakeX11Errors();
void WatchX11Window(SDL_Window* window);
void NoteX11Event(const SDL_SysWMmsg* msg);
bool X11WindowLost();
void ForgetX11Window();
// Says once on stderr that the window was destroyed from outside (the game
// thread and the watcher thread may both get there).
void ReportX11WindowLost();
// The game window as the X display shows it: 0xRRGGBB pixels, row by row,
// and its size; false on other drivers or when the display does not give
// them. For tests.
bool ReadShownX11Window(std::vector<uint32_t>& rgb, int* w, int* h);
void ShutdownInput();

// ---- text (kit/text.cpp) ---------------------------------------------------------
// Decodes one UTF-16 character at s[i] (n units there) and advances i; an
// unpaired surrogate gives U+FFFD.
char32_t DecodeUtf16(const char16_t* s, std::size_t& i, std::size_t n);
inline bool IsAsciiLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace kit
