#include <QApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QSettings>
#include <QString>
#include <QUrl>
#include <QVariant>

// Reads the install directory and starts the setup picker from it. Returns false only when the
// shell was asked to open the picker and refused.
static bool launchSetupPicker()
{
    // Never deleted: the process ends right after this, and nothing depends on the key being closed.
    QSettings *settings = new QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software\\Velunta_MORVEK"),
                                        QSettings::NativeFormat);
    const QString directory = settings->value(QStringLiteral("InstallPath")).toString();

    // The installer is expected to store a trailing separator; without one the file name would
    // fuse with the last directory component and point into the parent directory.
    QString path = directory;
    if (!directory.isEmpty() && !directory.endsWith(QLatin1Char('\\')) && !directory.endsWith(QLatin1Char('/')))
        path.append(QLatin1Char('\\'));
    path.append(QString::fromUtf8("SetupPicker.exe"));

    qDebug() << "expand_path:" << path;

    if (directory.isEmpty())
        return true;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // A refused open is a failure the caller must be able to see.
    return launchSetupPicker() ? 0 : 1;
}
