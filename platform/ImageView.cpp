#include "platform/ImageView.h"

#include "platform/Errors.h"

#include <QBitmap>
#include <QPainter>

namespace corvane {

ImageView::ImageView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void ImageView::setPicture(const Bitmap& bitmap) {
    picture_.assign(bitmap);
    hasPicture_ = true;
    if (autoSize_ && !bitmap.isEmpty())
        resize(bitmap.width(), bitmap.height());
    invalidate();
}

void ImageView::setPicture(const QImage& image) {
    Bitmap b;
    b.setImage(image, image.depth() == 24 ? 24 : 32);
    setPicture(b);
}

void ImageView::clearPicture() {
    picture_ = Bitmap();
    hasPicture_ = false;
    invalidate();
}

void ImageView::invalidate() {
    cached_ = QPixmap();
    cachedFor_ = QSize();
    update();
}

QRect ImageView::pictureRect() const {
    if (!hasPicture_ || picture_.isEmpty())
        return QRect();
    const QSize own(picture_.width(), picture_.height());
    QSize size = own;
    if (stretch_) {
        size = this->size();
    } else if (proportional_ && (own.width() > width() || own.height() > height())) {
        size = own.scaled(this->size(), Qt::KeepAspectRatio);
        if (size.isEmpty())
            size = size.expandedTo(QSize(1, 1));
    }
    QPoint at(0, 0);
    if (center_)
        at = QPoint((width() - size.width()) / 2, (height() - size.height()) / 2);
    return QRect(at, size);
}

void ImageView::paintEvent(QPaintEvent*) {
    const QRect target = pictureRect();
    if (target.isEmpty())
        return;
    if (cached_.isNull() || cachedFor_ != target.size()) {
        QImage img = picture_.image();
        if (img.size() != target.size())
            img = img.scaled(target.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        cached_ = QPixmap::fromImage(img);
        if (transparent_ && !img.isNull()) {
            const QColor key = img.pixelColor(0, img.height() - 1);
            cached_.setMask(cached_.createMaskFromColor(key, Qt::MaskInColor));
        }
        cachedFor_ = target.size();
    }
    QPainter p(this);
    p.drawPixmap(target.topLeft(), cached_);
}

void ImageView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    cached_ = QPixmap();
}

void ImageList::add(const QImage& image) {
    images_.append(image.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void ImageList::draw(int index, Bitmap& target) const {
    if (index < 0 || index >= images_.size())
        throw Error(QStringLiteral("Invalid ImageList Index"));
    target.setSize(width_, height_);
    Bitmap picture;
    picture.setImage(images_[index].convertToFormat(QImage::Format_RGB32), 32);
    target.draw(0, 0, picture);
}

} // namespace corvane
