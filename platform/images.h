#pragma once
// The ordered, named image list of the game and the images in it.
// Pixels are kept as 8-bit sheets; the canvas turns a sheet into a texture on the main
// thread the first time it draws it.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class TASDb;

// One texture sheet: 4 bytes per pixel, rows top to bottom; bytes R, G, B, A, or B, G, R, A
// when Bgra is set (the order the archives store and the textures use, so the game's pictures
// are copied, not reordered).
struct TImageSheet {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Rgba;
  bool Bgra = false;
};

class TAsphyreImage {
 public:
  std::string Name;
  int PatternWidth = 0, PatternHeight = 0;  // one pattern (frame cell)
  int VisibleWidth = 0, VisibleHeight = 0;  // size at which a pattern is drawn
  int PatternCount = 0;
  std::vector<TImageSheet> Sheets;  // patterns left to right, top to bottom in each sheet

  // Where pattern p lies: its sheet and the cell's top-left corner. The index is clamped to
  // 0..PatternCount-1. False when the image has no pattern or the cell lies outside the sheets.
  bool PatternSource(int p, int& sheet, int& x, int& y) const;
  int PatternsPerSheet() const;

  // Backend data (the textures made from Sheets); owned and managed by the canvas.
  struct BackendData {
    virtual ~BackendData() = default;
  };
  std::unique_ptr<BackendData> Backend;
};

class TAsphyreImages {
 public:
  TAsphyreImages() = default;
  TAsphyreImages(const TAsphyreImages&) = delete;
  TAsphyreImages& operator=(const TAsphyreImages&) = delete;

  // Main thread only.
  int Count() const { return static_cast<int>(Items.size()); }
  TAsphyreImage* Item(int index) const;  // none when out of range
  // ASCII case-insensitive; the first match, or none.
  TAsphyreImage* ImageByName(std::string_view name) const;
  int IndexOf(std::string_view name) const;  // -1 when absent
  TAsphyreImage* Add(std::unique_ptr<TAsphyreImage> image);
  void RemoveLast();
  void RemoveAt(int index);  // later images move down one place
  void ClearImages();

  // Loader threads hand finished images over here; the main thread moves them into the
  // list with DrainPending before it looks at the loader's completion flag.
  void QueueFromWorker(std::unique_ptr<TAsphyreImage> image);
  void DrainPending();

  // Appends every type-1 entry of the open archive in table order, named by its key; raises
  // EArchiveError at the first entry that fails, images appended before it staying
  // (LoadArchiveImages).
  void LoadArchive(const TASDb& archive, bool fromWorker = false);

 private:
  std::vector<std::unique_ptr<TAsphyreImage>> Items;
  std::mutex PendingLock;
  std::vector<std::unique_ptr<TAsphyreImage>> Pending;
};

