# Outside libraries the framework calls (Debian packages, see scripts/install-deps).
set(BRAMBLEWICK_FRAMEWORK_LIBS "")

# Image files: PNG through libpng (on zlib), JPEG through libjpeg.
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
list(APPEND BRAMBLEWICK_FRAMEWORK_LIBS PNG::PNG JPEG::JPEG ZLIB::ZLIB)

# Ogg Vorbis sound effects through vorbisfile (on libvorbis and libogg).
find_package(PkgConfig REQUIRED)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
list(APPEND BRAMBLEWICK_FRAMEWORK_LIBS PkgConfig::VORBISFILE)
