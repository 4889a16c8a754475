#pragma once
// The JPEG decompressor's source of compressed bytes: a file held in memory is
// handed over in place, a disk file in pieces of 4096 bytes; when the data run out
// an end-of-image marker is handed out, so that a cut file still ends cleanly.

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

namespace QuenzaEngine {

class FileBinary;

// Makes the file the decompressor's source (the file must outlive the decompression).
void JpegSetSource(j_decompress_ptr decompressor, FileBinary* file);

// Notes that reading starts at the beginning of the file.
void JpegInitSource(j_decompress_ptr decompressor);
// Hands the next piece of the file to the decompressor, or the end marker after the
// end of the data; always succeeds.
boolean JpegFillInputBuffer(j_decompress_ptr decompressor);
// Skips count bytes of the input, refilling the buffer as needed.
void JpegSkipInputData(j_decompress_ptr decompressor, long count);
// Ends reading; nothing needs to be released.
void JpegTermSource(j_decompress_ptr decompressor);

}  // namespace QuenzaEngine
