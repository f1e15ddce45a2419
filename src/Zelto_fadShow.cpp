/*
 * The timer only requests repaints; each paint draws the current alpha and then raises it, so
 * painting itself carries the fade to its end.
 */
#include "Zelto_fadShow.h"

#include <QPainter>

FaderWidget::FaderWidget(QWidget* parent) : QWidget(parent)
{
    startColor = parent ? parent->palette().window().color() : QColor(Qt::white);
    currentAlpha = 0;
    duration = 2000;
    timer = new QTimer(this);
    timer->setInterval(50);
    connect(timer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    setAttribute(Qt::WA_DeleteOnClose);
    if (parent)
        resize(parent->size());
}

void FaderWidget::start()
{
    currentAlpha = 0;
    timer->start();
    show();
}

void FaderWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor semiTransparentColor = startColor;
    semiTransparentColor.setAlpha(currentAlpha);
    painter.fillRect(rect(), semiTransparentColor);
    // A zero duration would divide by zero: treat it as an instant fade.
    currentAlpha += duration > 0 ? timer->interval() * 255 / duration : 255;
    // With the default 2000 ms a paint adds 50 * 255 / 2000 = 6, so the 43rd paint draws 252,
    // reaches 258 and ends here.
    if (currentAlpha > 254) {
        timer->stop();
        hide();
        close();
    }
}
