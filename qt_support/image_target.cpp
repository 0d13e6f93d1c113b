// SPDX-License-Identifier: GPL-3.0-or-later
// Where a widget's paint lands in the image under its painter.
#include "qt_support/image_target.hpp"

#include <QPaintEngine>

std::optional<ImageTarget> imageTarget(QPainter& p, const QRegion& region, QSize widgetSize) {
    QPaintEngine* engine = p.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image || device->devicePixelRatio() != 1.0)
        return std::nullopt;
    auto& image = *static_cast<QImage*>(device);
    // Qt clips a widget's paint to the region it paints, moved to the image's
    // coordinates, whether it moves the widget there by the painter's transform or by
    // redirecting the painter.
    const QRegion system = engine->systemClip();
    if (system.isEmpty() || p.deviceTransform().type() > QTransform::TxTranslate || p.hasClipping()
        || p.opacity() != 1.0 || p.compositionMode() != QPainter::CompositionMode_SourceOver
        || !image.isDetached() || image.depth() % 8 != 0)
        return std::nullopt;
    const QRect systemBounds = system.boundingRect(), bounds = region.boundingRect();
    const QPoint offset = systemBounds.topLeft() - bounds.topLeft();
    const QRect widget(offset, widgetSize);
    if (system.rectCount() == 1 && region.rectCount() == 1) {
        // The usual paint of a whole widget, worked out without region arithmetic: two
        // rectangles with the same top-left are the same when their sizes are.
        if (systemBounds.size() != bounds.size())
            return std::nullopt;
        ImageTarget target{&image, offset, {}};
        if (const QRect area = systemBounds & widget; !area.isEmpty())
            target.area.append(area);
        return target;
    }
    if (region.translated(offset) != system)
        return std::nullopt;
    const QRegion area = system & widget;
    return ImageTarget{&image, offset, ClipRects(area.begin(), area.end())};
}

void copyWidgetPicture(const ImageTarget& target, const QImage& picture) {
    PixelCanvas(*target.image, target.area).copy(target.offset.x(), target.offset.y(), picture, picture.rect());
}
