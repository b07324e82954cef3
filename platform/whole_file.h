#pragma once
// The one whole-file read of outside data. It is bounded: a file past the cap is refused
// before it fills memory, and a pipe or a folder is refused before it could block the read.
#include <cstddef>
#include <string>

#include "platform/byte_stream.h"

// The bytes of the file at path (a real path). A file that cannot be opened or read, or that is
// no regular file, raises EInOutError naming it; one larger than maxBytes raises the format's
// error through fail (EDataError when there is none).
std::string ReadWholeFile(const std::string& path, size_t maxBytes, TByteReader::TFailHook fail = nullptr);
