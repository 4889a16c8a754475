/*
 * Feeds compressed bytes to libjpeg through its source manager. JpegSetSource allocates the record
 * once, from the decompressor's permanent pool, and installs the callbacks. JpegFillInputBuffer
 * then hands over successive reads of up to 4096 bytes from a disk file, or successive windows of
 * an in-memory file. After the data end, it hands over the two-byte end-of-image marker as often
 * as it is asked. Skipping drains and refills the buffer through the same function.
 */
#include "engine/render/JpegSource.h"

#include <algorithm>

#include "engine/core/FileBinary.h"

namespace QuenzaEngine {

namespace {

// Also caps each window handed out from a memory file.
constexpr std::uint32_t kPieceSize = 4096;

// libjpeg's source record comes first, so that the decompressor's source pointer
// is also a pointer to the whole record.
struct JpegSource {
    jpeg_source_mgr pub;
    FileBinary* file;  // the disk file to read, or null when the data lie in memory
    // For a memory file, this moves through the data as windows are handed out; for a disk file,
    // it is the fixed piece buffer.
    JOCTET* buffer;
    // Bytes of a memory file already handed over.
    std::uint32_t position;
    // Total bytes of a memory file; 0 for a disk file.
    std::uint32_t size;
    JOCTET endMarker[2];
    boolean startOfFile;
};

JpegSource* SourceOf(j_decompress_ptr decompressor) {
    return reinterpret_cast<JpegSource*>(decompressor->src);
}

}  // namespace

void JpegSetSource(j_decompress_ptr decompressor, FileBinary* file) {
    auto common = reinterpret_cast<j_common_ptr>(decompressor);
    // A second call on the same decompressor reuses the record and, for a disk file, allocates
    // another piece buffer.
    if (decompressor->src == nullptr) {
        decompressor->src = static_cast<jpeg_source_mgr*>(
            (*decompressor->mem->alloc_small)(common, JPOOL_PERMANENT, sizeof(JpegSource)));
    }
    JpegSource* source = SourceOf(decompressor);
    source->position = 0;
    if (file->GetMemory() != nullptr) {
        source->file = nullptr;
        source->buffer = file->GetMemory();
        source->size = file->GetSize();
    } else {
        source->file = file;
        source->buffer = static_cast<JOCTET*>(
            (*decompressor->mem->alloc_small)(common, JPOOL_PERMANENT, kPieceSize));
        source->size = 0;
    }
    source->endMarker[0] = 0xFF;
    source->endMarker[1] = JPEG_EOI;
    source->startOfFile = TRUE;
    source->pub.init_source = JpegInitSource;
    source->pub.fill_input_buffer = JpegFillInputBuffer;
    source->pub.skip_input_data = JpegSkipInputData;
    // libjpeg's standard recovery for damaged restart markers.
    source->pub.resync_to_restart = jpeg_resync_to_restart;
    source->pub.term_source = JpegTermSource;
    source->pub.bytes_in_buffer = 0;
    source->pub.next_input_byte = nullptr;
}

void JpegInitSource(j_decompress_ptr decompressor) {
    SourceOf(decompressor)->startOfFile = TRUE;
}

boolean JpegFillInputBuffer(j_decompress_ptr decompressor) {
    JpegSource* source = SourceOf(decompressor);
    std::uint32_t count = 0;
    if (source->file != nullptr) {
        source->file->Read(source->buffer, kPieceSize, &count);
    } else {
        // A 10000-byte memory file is handed over as 4096, 4096 and 1808 bytes, then 0, which
        // brings the end marker.
        count = std::min(kPieceSize, source->size - source->position);
    }
    if (count > 0) {
        source->pub.next_input_byte = source->buffer;
        source->pub.bytes_in_buffer = count;
        if (source->file == nullptr) {
            // Moves past the bytes just handed over, so that the next window starts after them.
            source->buffer += count;
            source->position += count;
        }
    } else {
        // The marker is handed over again on every later call, so the function never reports that
        // no data are available.
        source->pub.next_input_byte = source->endMarker;
        source->pub.bytes_in_buffer = sizeof(source->endMarker);
    }
    source->startOfFile = FALSE;
    return TRUE;
}

void JpegSkipInputData(j_decompress_ptr decompressor, long count) {
    if (count <= 0) {
        return;
    }
    JpegSource* source = SourceOf(decompressor);
    // Once the data end, each refill gives 2 marker bytes, so a skip past the end still finishes.
    while (count > static_cast<long>(source->pub.bytes_in_buffer)) {
        count -= static_cast<long>(source->pub.bytes_in_buffer);
        JpegFillInputBuffer(decompressor);
    }
    source->pub.next_input_byte += count;
    source->pub.bytes_in_buffer -= static_cast<std::size_t>(count);
}

void JpegTermSource(j_decompress_ptr) {}

}  // namespace QuenzaEngine
