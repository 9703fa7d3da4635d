#include "platform/qt/wayland_buffers.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QVersionNumber>
#include <memory>
#include <mutex>

#include "platform/qt/qt_wayland_buffers_interface.h"

namespace coilix {

namespace {

constexpr char kVariable[] = "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION";
constexpr char kKey[] = "coilix-software";
// Qt's own integration for windows and contexts of OpenGL.
constexpr char kOpenGlKey[] = "wayland-egl";

// Whether the program, not the user, set kVariable.
bool chosenByProgram = false;

using QtWaylandClient::QWaylandClientBufferIntegration;

// Windows drawn in software (shared memory buffers, Qt's default for them) with Qt's title bar
// and frame. Whatever needs OpenGL goes to Qt's own integration, made on the first such call.
class SoftwareBuffers final : public QWaylandClientBufferIntegration {
  public:
    void initialize(QtWaylandClient::QWaylandDisplay* display) override {
        display_ = display;
        if (chosenByProgram) qunsetenv(kVariable);
    }
    bool supportsWindowDecoration() const override { return true; }
    bool supportsThreadedOpenGL() const override {
        const auto* gl = openGl();
        return gl != nullptr && gl->supportsThreadedOpenGL();
    }
    QtWaylandClient::QWaylandWindow* createEglWindow(QWindow* window) override {
        auto* gl = openGl();
        return gl != nullptr ? gl->createEglWindow(window) : nullptr;
    }
    QPlatformOpenGLContext* createPlatformOpenGLContext(
        const QSurfaceFormat& format, QPlatformOpenGLContext* share) const override {
        const auto* gl = openGl();
        return gl != nullptr ? gl->createPlatformOpenGLContext(format, share) : nullptr;
    }
    void* nativeResource(NativeResource resource) override {
        auto* gl = openGl();
        return gl != nullptr ? gl->nativeResource(resource) : nullptr;
    }
    void* nativeResourceForContext(NativeResource resource,
                                   QPlatformOpenGLContext* context) override {
        auto* gl = openGl();
        return gl != nullptr ? gl->nativeResourceForContext(resource, context) : nullptr;
    }

  private:
    // Qt's OpenGL integration, or null when there is none or it does not work here. Qt may ask
    // from its render threads.
    QWaylandClientBufferIntegration* openGl() const {
        std::call_once(openGlMade_, [this] {
            openGl_.reset(QtWaylandClient::QWaylandClientBufferIntegrationFactory::create(
                QString::fromLatin1(kOpenGlKey), {}));
            if (openGl_ == nullptr) return;
            openGl_->initialize(display_);
            if (!openGl_->isValid()) openGl_.reset();
        });
        return openGl_.get();
    }

    QtWaylandClient::QWaylandDisplay* display_ = nullptr;
    mutable std::once_flag openGlMade_;
    mutable std::unique_ptr<QWaylandClientBufferIntegration> openGl_;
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
    if (qEnvironmentVariableIsSet(kVariable)) return;
    const QVersionNumber running = QLibraryInfo::version();
    if (running.majorVersion() != QT_VERSION_MAJOR || running.minorVersion() != QT_VERSION_MINOR)
        return;
    chosenByProgram = true;
    qputenv(kVariable, kKey);
}

}  // namespace coilix

Q_IMPORT_PLUGIN(SoftwareBuffersPlugin)

#include "wayland_buffers.moc"
