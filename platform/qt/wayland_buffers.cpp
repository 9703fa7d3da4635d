#include "platform/qt/wayland_buffers.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QVersionNumber>

#include "platform/qt/qt_wayland_buffers_interface.h"

namespace coilix {

namespace {

constexpr char kVariable[] = "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION";
constexpr char kKey[] = "coilix-software";

// Whether the program, not the user, set kVariable.
bool chosenByProgram = false;

using QtWaylandClient::QWaylandClientBufferIntegration;

// Windows drawn in software (in shared memory, as Qt draws them with any integration) with Qt's
// title bar and frame, and no OpenGL: a window or context of OpenGL cannot be made (Qt's own
// windows of OpenGL take the display's integration for theirs, so none can be lent from Qt's
// OpenGL integration). The program asks for neither.
class SoftwareBuffers final : public QWaylandClientBufferIntegration {
  public:
    void initialize(QtWaylandClient::QWaylandDisplay*) override {
        if (chosenByProgram) qunsetenv(kVariable);
    }
    bool supportsWindowDecoration() const override { return true; }
    QtWaylandClient::QWaylandWindow* createEglWindow(QWindow*) override { return nullptr; }
    QPlatformOpenGLContext* createPlatformOpenGLContext(const QSurfaceFormat&,
                                                        QPlatformOpenGLContext*) const override {
        return nullptr;
    }
};

}  // namespace

// Compiled into the program (QT_STATICPLUGIN) and registered with Qt below.
class SoftwareBuffersPlugin final : public QtWaylandClient::QWaylandClientBufferIntegrationPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QWaylandClientBufferIntegrationFactoryInterface_iid FILE
                      "wayland_buffers.json")
  public:
    QWaylandClientBufferIntegration* create(const QString& key, const QStringList&) override {
        return key == QLatin1String(kKey) ? new SoftwareBuffers : nullptr;
    }
};

void useSoftwareWaylandBuffers() {
    if (QGuiApplication::platformName() != QLatin1String("wayland")) return;
    // The user's choice of integration stands, and so does a request to draw widgets through
    // OpenGL.
    if (qEnvironmentVariableIsSet(kVariable) || qEnvironmentVariableIsSet("QT_WIDGETS_RHI")) return;
    const QVersionNumber running = QLibraryInfo::version();
    if (running.majorVersion() != QT_VERSION_MAJOR || running.minorVersion() != QT_VERSION_MINOR)
        return;
    chosenByProgram = true;
    qputenv(kVariable, kKey);
}

}  // namespace coilix

Q_IMPORT_PLUGIN(SoftwareBuffersPlugin)

#include "wayland_buffers.moc"
