#pragma once
// What the printing benchmarks share: printing through the window with Yes answered, waiting
// for the server to finish a job, and the median of some figures.

#include "app/MainUnit.h"
#include "bench/BenchSupport.h"
#include "photos/LoadPhoto.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <cups/cups.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace corvane::bench {

// Waits until the server reports the job finished; false when it ended otherwise or never.
inline bool waitCompleted(int id) {
    for (int i = 0; i < 30000; ++i) {
        cups_job_t* jobs = nullptr;
        const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
        ipp_jstate_t state = IPP_JSTATE_PENDING;
        for (int j = 0; j < n; ++j)
            if (jobs[j].id == id)
                state = jobs[j].state;
        cupsFreeJobs(n, jobs);
        if (state >= IPP_JSTATE_CANCELED)
            return state == IPP_JSTATE_COMPLETED;
        QThread::msleep(10);
    }
    return false;
}

// Presses "Print..." of the window and answers its question with the button of that caption as
// soon as the box shows; atAnswer is called just before the button is pressed.
inline void pressPrintAnswering(TFMain& w, const QString& caption,
                                const std::function<void()>& atAnswer = {}) {
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton* b : box->buttons())
            if (b->text() == caption) {
                answer.stop();
                if (atAnswer)
                    atAnswer();
                b->click();
            }
    });
    answer.start(5);
    w.Button9->click();
}

// Presses "Print..." of the window and answers the confirmation with Yes; the clock starts at
// the Yes, and atYes is called then too. Returns once the job has been handed over (or failed);
// it runs beside the window.
inline void printWithYes(TFMain& w, QElapsedTimer& clock, const std::function<void()>& atYes = {}) {
    QEventLoop ended;
    QObject::connect(&w, &TFMain::printJobFinished, &ended, &QEventLoop::quit);
    pressPrintAnswering(w, QStringLiteral("&Yes"), [&] {
        if (atYes)
            atYes();
        clock.start();
    });
    if (w.printJobOpen())
        ended.exec();
}

// Puts a photo's pixels into the store as "Add..." would put its file, without the dialog, with
// the photo page's Next enabled; returns its bitmap.
inline Bitmap* storePhoto(TFMain& w, const QImage& pixels, const QString& path) {
    Bitmap* bitmap = w.PhotoBitmaps.appendNew();
    bitmap->setImage(pixels, 24);
    w.PhotoPaths.append(path);
    const int row = w.ListView1->appendRow(photoFileName(path));
    w.ListView1->appendSubItem(row, PhotoSizeText(*bitmap));
    w.JvWizardInteriorPage1->setButtonEnabled(bkNext, true);
    return bitmap;
}

} // namespace corvane::bench
