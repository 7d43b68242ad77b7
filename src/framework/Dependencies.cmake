# Outside libraries the framework calls (Debian packages, see scripts/install-deps).
set(BRAMBLEWICK_FRAMEWORK_LIBS "")

# Image files: PNG through libpng (on zlib), JPEG through libjpeg.
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
list(APPEND BRAMBLEWICK_FRAMEWORK_LIBS PNG::PNG JPEG::JPEG ZLIB::ZLIB)

# Ogg Vorbis sound effects and music streams through vorbisfile (on libvorbis
# and libogg); tracker modules through libopenmpt; MP3 streams through libmpg123.
find_package(PkgConfig REQUIRED)
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
pkg_check_modules(OPENMPT REQUIRED IMPORTED_TARGET libopenmpt)
pkg_check_modules(MPG123 REQUIRED IMPORTED_TARGET libmpg123)
list(APPEND BRAMBLEWICK_FRAMEWORK_LIBS PkgConfig::VORBISFILE PkgConfig::OPENMPT PkgConfig::MPG123)

# The OpenGL drawing layer: Mesa's libGL (context creation goes through the platform layer).
find_package(OpenGL REQUIRED)
list(APPEND BRAMBLEWICK_FRAMEWORK_LIBS OpenGL::GL)
