#ifndef ZELTO_FUZZ_SUPPORT_H
#define ZELTO_FUZZ_SUPPORT_H

// Shared part of the fuzz targets: one headless application and main window for the whole run, a
// private HOME and input folder, and modal dialogs closed as soon as they show, so that a message
// box never blocks the fuzzer.

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

class winMain;

namespace zf {

// Makes the folders, the application (offscreen, 1920 x 1080) and the main window past its
// start-up ticks. Call once, from LLVMFuzzerInitialize.
void init(int* argc, char*** argv);

// The main window made by init, reused for every input.
winMain* win();

// The private folder the inputs are written to.
QString workDir();

// Writes the input to a file in workDir() and returns its full path.
QString write(const QString& name, const uint8_t* data, size_t size);

// The texts of the modal windows shown since the last call (each window's labels, one line
// each), and empties the list.
QStringList takeShown();

// Steps forward as the operator does: three steps draw titles 1 and 2 with the empty display between.
void step(winMain* w, int count);

} // namespace zf

#endif
