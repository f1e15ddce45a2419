// Build-time helper: renders one SVG icon source into a PNG of an exact pixel size.
//   zelto_iconbake in.svg out.png W H
// The icons are drawn for the size they are shown at, so the SVG is mapped onto the
// whole W x H canvas; the background stays transparent.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

namespace {

// The SVG reader reports what it cannot resolve (a broken reference, say) only as a
// warning and draws on; such an icon would come out silently wrong, so any warning
// once the renderer runs fails the build step.
bool counting = false;
int warnings = 0;

void countWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Build machines often have no runtime folder; nothing here needs one.
    if (message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    if (counting && type != QtDebugMsg && type != QtInfoMsg)
        ++warnings;
    QTextStream(stderr) << message << '\n';
}

int fail(const QString &message)
{
    QTextStream(stderr) << "zelto_iconbake: " << message << '\n';
    return 1;
}

bool parseSize(const char *text, int &value)
{
    bool ok = false;
    value = QString::fromLocal8Bit(text).toInt(&ok);
    return ok && value > 0 && value <= 4096;
}

} // namespace

int main(int argc, char *argv[])
{
    // Runs during the build, often without any display: never try to reach one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(countWarnings);
    QGuiApplication app(argc, argv);

    if (argc != 5)
        return fail(QStringLiteral("usage: zelto_iconbake in.svg out.png WIDTH HEIGHT"));

    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString target = QString::fromLocal8Bit(argv[2]);
    int width = 0;
    int height = 0;
    if (!parseSize(argv[3], width) || !parseSize(argv[4], height))
        return fail(QStringLiteral("bad size %1 x %2").arg(QString::fromLocal8Bit(argv[3]),
                                                           QString::fromLocal8Bit(argv[4])));

    counting = true;
    QSvgRenderer renderer(source);
    if (!renderer.isValid())
        return fail(QStringLiteral("cannot read SVG %1").arg(source));

    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        renderer.render(&painter, QRectF(0, 0, width, height));
    }

    if (warnings > 0)
        return fail(QStringLiteral("%1 uses SVG features that cannot be rendered").arg(source));

    // Straight alpha in the file: what every image reader expects.
    if (!image.convertToFormat(QImage::Format_ARGB32).save(target, "PNG"))
        return fail(QStringLiteral("cannot write PNG %1").arg(target));
    return 0;
}
