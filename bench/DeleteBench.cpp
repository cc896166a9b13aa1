// Deleting 1,000 of a book's 2,000 pictures in the picture manager, selected one by one
// (every other picture, as Ctrl and a click pick them) beside the same number selected as
// one range: the two should take about the same time, the deletion being linear in the
// pictures selected whatever their selection looks like. Timed by the clock, confirmation
// included; the book is laid out again, its thumbnails made, between runs.
#include "HyperLink.h"
#include "PictureFiles.h"
#include "ProgramFolder.h"
#include "frmManagePictures.h"
#include "frmParentMessage.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QItemSelection>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int Pictures = 2000;
constexpr int Deleted = 1000;

// A book of small drawings, each with its thumbnail, as a listed book has them.
void LayOut(const QString& book) {
    QDir(book).removeRecursively();
    QDir().mkpath(book);
    QImage drawing(40, 30, QImage::Format_Mono);
    drawing.fill(1);
    const QByteArray picture = fixtures::QtBmpFile(drawing);
    QImage square(100, 100, QImage::Format_RGB32);
    square.fill(Qt::white);
    const QByteArray thumbnail = fixtures::QtBmpFile(square);
    for (int i = 0; i < Pictures; ++i) {
        const QString path = book + QStringLiteral("/%1.bmp").arg(i, 4, 10, QLatin1Char('0'));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(picture);
        QFile cached(path + QStringLiteral(".qrv"));
        cached.open(QIODevice::WriteOnly);
        cached.write(thumbnail);
    }
}

void Delete(benchmark::State& state, bool oneByOne) {
    QTemporaryDir folder;
    platform::SetProgramFolder(folder.path());
    const QString book = folder.filePath(QStringLiteral("books/Animals"));
    // The confirmation is answered as soon as it shows.
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [] {
        frmParentMessage& message = frmParentMessage::Instance();
        if (message.Visible())
            emit message.lContinue->Click();
    });
    answerer.start(1);
    for (auto _ : state) {
        state.PauseTiming();
        LayOut(book);
        frmManagePictures& manager = frmManagePictures::Instance();
        manager.Load();
        QListWidget& list = *manager.LV;
        if (oneByOne) {
            for (int i = 0; i < Pictures; i += 2)
                list.item(i)->setSelected(true);
        } else {
            list.selectionModel()->select(
                QItemSelection(list.model()->index(0, 0), list.model()->index(Deleted - 1, 0)),
                QItemSelectionModel::Select);
        }
        HyperLink* command = nullptr;
        for (HyperLink* link : manager.cFunc)
            if (link->property("Tag").toString() == QLatin1String("delete pictures"))
                command = link;
        state.ResumeTiming();
        emit command->Click();
        state.PauseTiming();
        if (list.count() != Pictures - Deleted)
            state.SkipWithError("not every selected picture was deleted");
        manager.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["deleted"] = Deleted;
    platform::SetProgramFolder(QString());
}

void BM_DeleteSelectedOneByOne(benchmark::State& state) {
    Delete(state, true);
}
void BM_DeleteSelectedAsOneRange(benchmark::State& state) {
    Delete(state, false);
}
BENCHMARK(BM_DeleteSelectedOneByOne)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DeleteSelectedAsOneRange)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
