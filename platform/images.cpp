/*
 * Keeps the image list and finds where a pattern lies within an image's sheets. Items belongs to
 * the main thread and has no lock; loader threads touch only Pending, under PendingLock.
 * DrainPending carries images from one to the other in queue order.
 */
#include "platform/images.h"

#include <algorithm>

#include "platform/ascii.h"
#include "platform/lookup_misses.h"

// Counts whole cells only, and takes the first sheet's size as that of every sheet.
int TAsphyreImage::PatternsPerSheet() const {
  if (Sheets.empty() || PatternWidth <= 0 || PatternHeight <= 0) return 0;
  return (Sheets[0].Width / PatternWidth) * (Sheets[0].Height / PatternHeight);
}

bool TAsphyreImage::PatternSource(int p, int& sheet, int& x, int& y) const {
  const int per = PatternsPerSheet();
  if (PatternCount <= 0 || per <= 0) return false;
  p = std::clamp(p, 0, PatternCount - 1);
  // Example: 256x128 sheets with 60x50 patterns hold 4 x 2 = 8 cells, so pattern 13 is cell 5 of
  // sheet 1, at x 60, y 50.
  sheet = p / per;
  if (sheet >= static_cast<int>(Sheets.size())) return false;
  const int cols = Sheets[sheet].Width / PatternWidth;
  const int cell = p % per;
  x = (cell % cols) * PatternWidth;
  y = (cell / cols) * PatternHeight;
  return true;
}

TAsphyreImage* TAsphyreImages::Item(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return Items[index].get();
}

TAsphyreImage* TAsphyreImages::ImageByName(std::string_view name) const {
  const int i = IndexOf(name);
  return i < 0 ? nullptr : Items[i].get();
}

int TAsphyreImages::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < Items.size(); ++i)
    if (SameTextAscii(Items[i]->Name, name)) return static_cast<int>(i);
  NoteLookupMiss("image", name);
  return -1;
}

// The returned pointer survives later additions, since the list holds pointers, until the image is
// removed.
TAsphyreImage* TAsphyreImages::Add(std::unique_ptr<TAsphyreImage> image) {
  Items.push_back(std::move(image));
  return Items.back().get();
}

void TAsphyreImages::RemoveLast() {
  if (!Items.empty()) Items.pop_back();
}

void TAsphyreImages::RemoveAt(int index) {
  if (index >= 0 && index < Count()) Items.erase(Items.begin() + index);
}

void TAsphyreImages::ClearImages() { Items.clear(); }

void TAsphyreImages::QueueFromWorker(std::unique_ptr<TAsphyreImage> image) {
  std::lock_guard<std::mutex> lock(PendingLock);
  Pending.push_back(std::move(image));
}

void TAsphyreImages::DrainPending() {
  std::vector<std::unique_ptr<TAsphyreImage>> got;
  {
    // Swapping keeps the lock short, so loaders do not wait while the list grows.
    std::lock_guard<std::mutex> lock(PendingLock);
    got.swap(Pending);
  }
  for (auto& img : got) Items.push_back(std::move(img));
}
