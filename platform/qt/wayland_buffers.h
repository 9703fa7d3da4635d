#pragma once

namespace coilix {

// Under Qt's Wayland client (before Qt 6.8) a window may have a title bar and frame drawn by Qt
// only when the client buffer integration says so, and asking loads the OpenGL driver through
// EGL (tens of megabytes, most of them LLVM) for windows that are drawn in software. Called after
// the application is made and before the first window shows, this has Qt use the program's own
// integration instead: it allows the frame and offers no OpenGL, which the program does not use.
// Nothing changes when the platform is not "wayland", when the user chose an integration
// (QT_WAYLAND_CLIENT_BUFFER_INTEGRATION) or widgets drawn through OpenGL (QT_WIDGETS_RHI), or
// when Qt is of another minor version than the program was built with. Qt reads the choice from
// the environment; it is taken out again when Qt has made the integration, so that programs
// started later do not inherit it.
void useSoftwareWaylandBuffers();

}  // namespace coilix
