// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/qt/crisp_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

namespace {

// Qt's own engine scales a pixmap smoothly to the size and ratio asked for; this one
// scales without smoothing, from the one image it holds.
// `size`, made smaller to fit into `room` where it does not, its sides in proportion.
QSize Fitted(const QSize& size, const QSize& room) {
    if (size.width() <= room.width() && size.height() <= room.height()) return size;
    return size.scaled(room, Qt::KeepAspectRatio);
}

class CrispIconEngine final : public QIconEngine {
public:
    explicit CrispIconEngine(const QImage& image) : image_(image) {}

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return Fitted(image_.size(), size); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // The picture at `scale` times its size, made smaller only where that does not fit
    // into `size`. The toolkit gives `size` in device pixels (the logical size times
    // `scale`) in some versions and in logical pixels in later ones; a size that cannot
    // hold the picture at the scale is taken for a logical one.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State, qreal scale) override {
        if (image_.isNull() || size.isEmpty()) return {};
        const QSize atScale = (QSizeF(image_.size()) * scale).toSize();
        QSize room = size;
        if (scale > 1.0 && (room.width() < atScale.width() || room.height() < atScale.height()))
            room = (QSizeF(size) * scale).toSize();
        const QSize device = Fitted(atScale, room);
        QPixmap pixmap = QPixmap::fromImage(
            device == image_.size() ? image_ : image_.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        if (mode != QIcon::Normal) {
            QStyleOption option;
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        pixmap.setDevicePixelRatio(qreal(device.width()) / image_.width());
        return pixmap;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap pixmap = scaledPixmap(rect.size() * ratio, mode, state, ratio);
        pixmap.setDevicePixelRatio(ratio);
        const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->drawPixmap(rect, pixmap);
        painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    }

    QIconEngine* clone() const override { return new CrispIconEngine(image_); }

private:
    QImage image_;
};

}  // namespace

QIcon CrispIcon(const QImage& image) { return QIcon(new CrispIconEngine(image)); }
