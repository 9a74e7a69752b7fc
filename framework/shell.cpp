#include "framework/shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "framework/qt/impl.h"

namespace {
std::function<int(const ShellRequest&)> handlerOverride;

constexpr int kSucceeded = 42;
constexpr int kFileNotFound = 2;
constexpr int kNoAssociation = 31;
}  // namespace

void SetShellExecuteHandler(std::function<int(const ShellRequest&)> handler) {
    handlerOverride = std::move(handler);
}

int ShellExecuteA(std::uintptr_t ownerWindow, const char* verb, const char* file, const char* parameters,
                  const char* directory, int showCommand) {
    ShellRequest request{ownerWindow, verb ? verb : "", file ? file : "", parameters ? parameters : "",
                         directory ? directory : "", showCommand};
    if (handlerOverride) return handlerOverride(request);
    if (request.Verb != "open" || request.File.empty()) return kNoAssociation;

    const QString target = ToQt(request.File);
    QUrl url(target, QUrl::StrictMode);
    if (url.scheme().isEmpty() || url.scheme().size() == 1) {
        const QFileInfo info(target);
        if (!info.exists()) return kFileNotFound;
        url = QUrl::fromLocalFile(info.absoluteFilePath());
    }
    return QDesktopServices::openUrl(url) ? kSucceeded : kNoAssociation;
}
