/*
 * Switches process-wide settings over to those in a GameLinks and undoes that on destruction. A
 * flag beside each change records that it was made, so the destructor leaves untouched settings
 * alone. Audio output and resource root return to the remembered values, store and clock to null,
 * and the log echo to on.
 */
#include "game/outside_links.h"

#include "platform/audio.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/save_store.h"
#include "shell/save_data.h"
#include "ui/game_links.h"

OutsideLinks::OutsideLinks(const GameLinks& links) {
    if (links.store) {
        vl::SaveStore::SetCurrent(links.store);
        store_ = true;
    }
    if (links.audio) {
        previousAudio_ = vl::Audio::Installed();
        vl::Audio::SetCurrent(links.audio);
        audio_ = true;
    }
    if (links.clock) {
        SaveData::SetClock(links.clock);
        clock_ = true;
    }
    if (!links.resourceRoot.empty()) {
        previousRoot_ = vl::Resources::Root();
        vl::Resources::SetRoot(links.resourceRoot);
        root_ = true;
    }
    if (!links.logEcho) {
        vl::Log::SetEcho(false);
        echo_ = true;
    }
}

OutsideLinks::~OutsideLinks() {
    if (echo_) vl::Log::SetEcho(true);
    if (root_) vl::Resources::SetRoot(previousRoot_);
    if (clock_) SaveData::SetClock(nullptr);
    if (audio_) vl::Audio::SetCurrent(previousAudio_);
    if (store_) vl::SaveStore::SetCurrent(nullptr);
}
