#include <QApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QSettings>
#include <QString>
#include <QUrl>
#include <QVariant>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    // Never deleted: the process ends right after this, and nothing depends on the key being closed.
    QSettings *settings = new QSettings(
        QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Velunta_MORVEK"),
        QSettings::NativeFormat);

    // Taken whole: the value names the file to open, even when it looks like a command line.
    const QString path = settings->value(QStringLiteral("UninstallString"), QVariant()).toString();
    if (path.isEmpty())
        return 0;

    qDebug() << "path:" << path;

    // A refused open is a failure the caller must be able to see.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path)) ? 0 : 1;
}
