/*
 * The colour and duration are set first, then start() runs the fade from transparent, once, since
 * the widget is deleted on closing.
 */
#ifndef ZELTO_FADSHOW_H
#define ZELTO_FADSHOW_H

// Fades its parent into a colour by painting it ever more opaque, then deletes itself.

#include <QColor>
#include <QTimer>
#include <QWidget>

class FaderWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor fadeColor READ fadeColor WRITE setFadeColor)
    Q_PROPERTY(int fadeDuration READ fadeDuration WRITE setFadeDuration)
public:
    explicit FaderWidget(QWidget* parent);

    QColor fadeColor() const { return startColor; }
    void setFadeColor(const QColor& newColor) { startColor = newColor; }
    int fadeDuration() const { return duration; }
    void setFadeDuration(int milliseconds) { duration = milliseconds; }

    void start();

    QTimer* timer = nullptr;
    QColor startColor;
    // Opacity of the next paint; above 254 the fade ends.
    int currentAlpha = 0;
    // Milliseconds, read again at each paint, so a change during a fade alters its remaining
    // steps.
    int duration = 2000;

protected:
    void paintEvent(QPaintEvent* event) override;
};

#endif
