#pragma once
// The НАВ messages as facts for lirconf dump and diff: the НАВ device with
// its settings, phones and messages, and the ХРЗ project's monitoring
// section.

#include "core/documents/ProjectFacts.h"

namespace lir {

class TNAVDevice;
class TNAVMessagesModel;

// The НАВ device: its settings, each phone, and per message its text, its
// period as the page shows it, its parameters and its recipients.
std::vector<TProjectFact> navFacts(const TNAVDevice& device);

// The ХРЗ monitoring messages: per message whether it is sent, its period
// and its parameters; the current channels with the names the section's
// document carries.
void addHrzNavFacts(const TNAVMessagesModel& messages, TFactList& facts);

}  // namespace lir
