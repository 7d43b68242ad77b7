// JPEG reading through libjpeg, with a data source over the pack-aware file
// access.
//
// libjpeg reports errors through my_error_exit, which longjmps back to the
// setjmp in DecodeJpeg. That function, and the data-source callbacks the
// jump may start from, hold no object with a destructor; the open file and
// the decompressor are cleaned up by GetJPEGImage, whose frame is not crossed.
#include <cstddef>
#include <csetjmp>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

#include "framework/graphics/ImageLib.h"
#include "framework/graphics/ImageLibSupport.h"

namespace Quib::ImageLib {

namespace {

constexpr size_t kSourceBufferSize = 4096;

struct JpegErrorManager {
    jpeg_error_mgr mPublic;
    jmp_buf mJump;
};

struct JpegPakSource {
    jpeg_source_mgr mPublic;
    PFILE* mFile;
    bool mStartOfFile;
    JOCTET mBuffer[kSourceBufferSize];
};

struct JpegReadState {
    jpeg_decompress_struct mInfo;
    JpegErrorManager mError;
    JpegPakSource mSource;
    uint32_t* mBits;
    int mWidth;
    int mHeight;
};

void my_error_exit(j_common_ptr info) {
    (*info->err->output_message)(info);
    longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->mJump, 1);
}

JpegPakSource* SourceOf(j_decompress_ptr info) {
    return reinterpret_cast<JpegPakSource*>(info->src);
}

void init_source(j_decompress_ptr info) {
    SourceOf(info)->mStartOfFile = true;
}

// At the end of the data an end-of-image marker is supplied, so a cut-off
// file decodes as far as it goes; a file with no data at all is an error.
boolean fill_input_buffer(j_decompress_ptr info) {
    JpegPakSource* source = SourceOf(info);
    size_t count = p_fread(source->mBuffer, 1, kSourceBufferSize, source->mFile);
    if (count == 0) {
        if (source->mStartOfFile)
            ERREXIT(info, JERR_INPUT_EMPTY);
        WARNMS(info, JWRN_JPEG_EOF);
        source->mBuffer[0] = JOCTET(0xFF);
        source->mBuffer[1] = JOCTET(JPEG_EOI);
        count = 2;
    }
    source->mPublic.next_input_byte = source->mBuffer;
    source->mPublic.bytes_in_buffer = count;
    source->mStartOfFile = false;
    return TRUE;
}

void skip_input_data(j_decompress_ptr info, long count) {
    if (count <= 0)
        return;
    JpegPakSource* source = SourceOf(info);
    size_t left = size_t(count);
    while (left > source->mPublic.bytes_in_buffer) {
        left -= source->mPublic.bytes_in_buffer;
        fill_input_buffer(info);
    }
    source->mPublic.next_input_byte += left;
    source->mPublic.bytes_in_buffer -= left;
}

void term_source(j_decompress_ptr) {}

void jpeg_pak_src(j_decompress_ptr info, JpegPakSource* source, PFILE* file) {
    source->mPublic.init_source = init_source;
    source->mPublic.fill_input_buffer = fill_input_buffer;
    source->mPublic.skip_input_data = skip_input_data;
    source->mPublic.resync_to_restart = jpeg_resync_to_restart;
    source->mPublic.term_source = term_source;
    source->mPublic.next_input_byte = nullptr;
    source->mPublic.bytes_in_buffer = 0;
    source->mFile = file;
    source->mStartOfFile = true;
    info->src = &source->mPublic;
}

void StoreRow(const JSAMPLE* row, int components, uint32_t* out, int width) {
    for (int x = 0; x < width; ++x) {
        if (components == 1) {
            out[x] = 0xFF000000u | uint32_t(row[x]) * 0x010101u;
        } else {
            const JSAMPLE* p = row + size_t(x) * 3;
            out[x] = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | uint32_t(p[2]);
        }
    }
}

bool DecodeJpeg(JpegReadState* state, PFILE* file) {
    j_decompress_ptr info = &state->mInfo;
    info->err = jpeg_std_error(&state->mError.mPublic);
    state->mError.mPublic.error_exit = my_error_exit;
    if (setjmp(state->mError.mJump))
        return false;
    jpeg_create_decompress(info);
    jpeg_pak_src(info, &state->mSource, file);
    jpeg_read_header(info, TRUE);
    if (!IsAcceptedSize(info->image_width, info->image_height))
        return false;
    jpeg_start_decompress(info);
    // Four-component (CMYK) files have no pixel word form here.
    int components = info->output_components;
    if (components != 1 && components != 3)
        return false;

    state->mWidth = int(info->output_width);
    state->mHeight = int(info->output_height);
    JSAMPARRAY row = (*info->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE,
                                                 info->output_width * JDIMENSION(components), 1);
    state->mBits = AllocatePixels(state->mWidth, state->mHeight, false);
    if (!state->mBits)
        return false;
    while (info->output_scanline < info->output_height) {
        JDIMENSION y = info->output_scanline;
        if (jpeg_read_scanlines(info, row, 1) != 1)
            return false;
        StoreRow(row[0], components, state->mBits + size_t(y) * size_t(state->mWidth), state->mWidth);
    }
    jpeg_finish_decompress(info);
    return true;
}

} // namespace

Image* GetJPEGImage(const std::string& name) {
    PFilePtr file = OpenForReading(name);
    if (!file)
        return nullptr;
    JpegReadState state{};
    bool decoded = DecodeJpeg(&state, file.get());
    jpeg_destroy_decompress(&state.mInfo);
    if (!decoded) {
        delete[] state.mBits;
        return nullptr;
    }
    return MakeImage(state.mWidth, state.mHeight, state.mBits);
}

} // namespace Quib::ImageLib
