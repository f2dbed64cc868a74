// Test program entry for the tests that need a real X display (Xvfb):
// the program's windows as the desktop draws them.  Without a display the
// tests are skipped with a message.
#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

// The desktop's message bus keeps a buffer for the life of the process, and
// Mesa's software renderer keeps a few bytes of its code generator (LLVM) and
// driver; the leak checker is told to ignore these (and only these).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libLLVM\nleak:swrast_dri.so\nleak:libgallium\n";
}
// The renderer's driver is unloaded before the leak check runs, so its
// leftovers come without a module name that a suppression could match. The
// X tests are run without leak checking (as their CTest environment asks,
// which gtest_discover_tests may drop); the widget and engine tests keep it.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }
#include <memory>

bool HaveDisplay() { return std::getenv("DISPLAY") != nullptr && std::strlen(std::getenv("DISPLAY")) > 0; }

int main(int argc, char** argv) {
    // "--screenshot PATH": saves the whole screen of $DISPLAY and ends; the
    // tests that drive the program on an X server of its own look through it.
    if (argc == 3 && std::strcmp(argv[1], "--screenshot") == 0) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        QGuiApplication app(argc, argv);
        return QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) listing = true;
    std::unique_ptr<QApplication> app;
    if (!listing && HaveDisplay()) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
            const QString dir = QDir::tempPath() + "/torvex-xdg-runtime";
            QDir().mkpath(dir);
            QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            setenv("XDG_RUNTIME_DIR", dir.toLocal8Bit().constData(), 1);
        }
        app = std::make_unique<QApplication>(argc, argv);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
