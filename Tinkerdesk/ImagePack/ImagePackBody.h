#pragma once
// The batch screens' image body and actions as the converter and resizer
// place them: the empty batch's drop zone, the file list, and the batch
// action bar (progress with Cancel, Export All…). One place builds them, so
// both screens read alike.

#include <QString>
#include <QWidget>

namespace tinkerdesk {

class ImageBatchState;

namespace ImagePackBody {

QWidget* makeDropZone(ImageBatchState& batch, const QString& symbol, const QString& title, const QString& hint);
QWidget* makeFileList(ImageBatchState& batch, bool showsOutput);
QWidget* makeBatchActions(ImageBatchState& batch, const QString& exportTitle);

}  // namespace ImagePackBody

}  // namespace tinkerdesk
