/*
 * Picks the records a button's look shows and keeps the live clips and text fields behind them in
 * step. The look must be set before showButtonLook runs, since the records are chosen from it.
 * Both maps are keyed by record address, so they depend on the definition's records staying where
 * they are.
 */
#include "swf/player/ButtonInstance.h"

#include "swf/format/Movie.h"
#include "swf/player/Clip.h"
#include "swf/player/RunContext.h"
#include "swf/player/TextField.h"

#include <algorithm>

namespace swf {

std::vector<const ButtonRecord*> ButtonInstance::shownRecords() const {
    std::vector<const ButtonRecord*> records;
    if (!definition)
        return records;
    const std::uint8_t bit = stateBitOf(look);
    for (const ButtonRecord& record : definition->records)
        if (record.states & bit)
            records.push_back(&record);
    // Records that share a depth keep the order the definition gives them.
    std::stable_sort(
        records.begin(), records.end(),
        [](const ButtonRecord* a, const ButtonRecord* b) { return a->depth < b->depth; });
    return records;
}

void showButtonLook(ButtonInstance& button, Clip& parent, const Movie& dictionary,
                    RunContext& ctx) {
    std::map<const ButtonRecord*, std::shared_ptr<Clip>> shown;
    std::map<const ButtonRecord*, std::shared_ptr<TextField>> shownFields;
    for (const ButtonRecord* record : button.shownRecords()) {
        const Character* character = dictionary.find(record->characterId);
        if (const auto* edit = character ? std::get_if<EditText>(character) : nullptr) {
            const auto kept = button.stateFields.find(record);
            shownFields.emplace(record, kept != button.stateFields.end()
                                            ? kept->second
                                            : std::make_shared<TextField>(
                                                  *edit, dictionary, ctx.fonts, parent.census()));
            continue;
        }
        const auto* sprite = character ? std::get_if<Sprite>(character) : nullptr;
        if (!sprite)
            continue;
        // A record shown in both the old and the new look keeps its clip, which plays on instead
        // of starting over.
        if (const auto kept = button.stateClips.find(record); kept != button.stateClips.end()) {
            shown.emplace(record, kept->second);
            continue;
        }
        auto clip = std::make_shared<Clip>(sprite->timeline, &parent);
        clip->joinActors(ctx);
        clip->queueEvent(ClipEvent::Load, ctx);
        clip->enterFirstFrame(ctx);
        shown.emplace(record, std::move(clip));
    }
    // The old maps are replaced only now because the loop looks up kept instances in them.
    button.stateClips = std::move(shown);
    button.stateFields = std::move(shownFields);
    ctx.changed = true;
}

} // namespace swf
