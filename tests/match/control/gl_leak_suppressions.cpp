// The GL driver keeps process-lifetime allocations that the leak checker would report.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dri.so\nleak:libEGL_mesa\nleak:libgallium\nleak:libglapi\nleak:libGLESv2\nleak:libEGL.so\n";
}
