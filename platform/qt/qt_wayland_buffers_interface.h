#pragma once

// The interface through which Qt's Wayland client (libQt6WaylandClient) loads a client buffer
// integration: the classes a plugin of that kind derives from. Qt does not install these
// declarations (they are internal to it, and Debian ships no package of them), so they are declared
// here as the library defines them: the same names, virtual functions in the same order, and the
// same plugin interface name. They are unchanged from Qt 5.3 to Qt 6.8; CMake builds this only
// against Qt 6 before 6.8, and the program uses it only when the Qt it runs on is of the minor
// version it was built with.

#include <QObject>
#include <QStringList>
#include <QtPlugin>

QT_BEGIN_NAMESPACE

// NOLINTBEGIN(readability-identifier-naming): Qt's own names, which the library looks up.

class QWindow;
class QPlatformOpenGLContext;
class QSurfaceFormat;

namespace QtWaylandClient {

class QWaylandWindow;
class QWaylandDisplay;

// What a window's buffers are made of: Qt asks it whether it is valid, whether Qt may draw the
// window's title bar and frame, and for the windows and contexts that OpenGL draws into.
class QWaylandClientBufferIntegration {
  public:
    QWaylandClientBufferIntegration();
    virtual ~QWaylandClientBufferIntegration();

    virtual void initialize(QWaylandDisplay* display) = 0;
    virtual bool isValid() const { return true; }
    virtual bool supportsThreadedOpenGL() const { return false; }
    virtual bool supportsWindowDecoration() const { return false; }
    virtual QWaylandWindow* createEglWindow(QWindow* window) = 0;
    virtual QPlatformOpenGLContext* createPlatformOpenGLContext(
        const QSurfaceFormat& glFormat, QPlatformOpenGLContext* share) const = 0;

    enum NativeResource { EglDisplay, EglConfig, EglContext };
    virtual void* nativeResource(NativeResource /*resource*/) { return nullptr; }
    virtual void* nativeResourceForContext(NativeResource /*resource*/,
                                           QPlatformOpenGLContext* /*context*/) {
        return nullptr;
    }
};

#define QWaylandClientBufferIntegrationFactoryInterface_iid \
    "org.qt-project.Qt.WaylandClient.QWaylandClientBufferIntegrationFactoryInterface.5.3"

class QWaylandClientBufferIntegrationPlugin : public QObject {
    Q_OBJECT
  public:
    explicit QWaylandClientBufferIntegrationPlugin(QObject* parent = nullptr);
    ~QWaylandClientBufferIntegrationPlugin() override;

    virtual QWaylandClientBufferIntegration* create(const QString& key,
                                                    const QStringList& paramList) = 0;
};

}  // namespace QtWaylandClient

// NOLINTEND(readability-identifier-naming)

QT_END_NAMESPACE
