#pragma once
// backup.json: the record's file form, whose members the tweak kinds own, and its load and save.
#include <optional>
#include <string>

#include "core/result.h"
#include "tweaks/records/backup.h"

std::string backup_to_json(const Backup& backup);
// Nothing when the text is rejected.
std::optional<Backup> backup_from_json(const std::string& text);

// The record in backup.json; empty when there is none or it cannot be used. A backup.json that
// exists but cannot be used is first moved aside to backup.unreadable-<date>-<time>.json in the
// same folder, so that the next save cannot destroy the old values it may still hold.
Backup load_backup();

// Writes the record to backup.tmp, flushed to disk, and moves it over backup.json. A failure says
// why in a few words ("disk full"); backup.json then still holds the previous complete record.
// Callers that are about to change Windows must stop on a failure; the others may ignore it, as
// the record in memory stays the truth for the run.
Status save_backup(const Backup& backup);
