#pragma once
// Image entries of the data archives: parsing into TAsphyreImage, and loading every image of
// an archive into the image list.
#include <memory>
#include <string>

#include "platform/asdb.h"
#include "platform/images.h"

// Parses an image entry starting at data[pos]; pos is left after its pixels. Every field is
// checked against the data before anything is allocated. Raises EArchiveError with `where`
// (the archive and key) in the message.
std::unique_ptr<TAsphyreImage> ParseImageEntry(const std::string& data, size_t& pos, const std::string& name,
                                               const std::string& where);

// Appends every type-1 entry of the open archive, in table order, as an image named by its key.
// Answers false at the first entry that fails (error says why); images appended before stay.
// From a loader thread (fromWorker) the images go through QueueFromWorker for the main thread
// to drain; otherwise they are added directly.
bool LoadArchiveImages(TAsphyreImages& images, const TASDb& archive, std::string* error, bool fromWorker);
