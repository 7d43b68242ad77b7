# Outside libraries the framework calls (Debian packages, see scripts/install-deps).
set(BRAMBLEWICK_FRAMEWORK_LIBS "")
