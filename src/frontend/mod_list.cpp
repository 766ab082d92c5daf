/*
 * Fills a given panel with the parts of the mod list: a scrolling list, a notice for when there
 * are no mods, a button that opens the mods folder, and the ModLoader. The row built here stands
 * for no mod; it is handed to the loader as its prefab, together with the notice.
 */
#include "frontend/mod_list.h"

#include "creator/mod_loader.h"
#include "platform/core/engine.h"
#include "platform/services/application.h"
#include "platform/services/files.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_factory.h"

namespace plinthar {

namespace {

constexpr float kEntryHeight = 120;
constexpr Vector2 kThumbSize{100, 100};

Text* EntryLabel(GameObject* entry, const char* name, Vector2 position, float height, float size, bool bold)
{
    Text* t = UiFactory::Label(entry, name, "", {0, 1}, position, {640, height}, size)->GetComponent<Text>();
    t->bold = bold;
    t->alignment = TextAnchor::MiddleLeft;
    t->minFontSize = 12;
    t->raycastTarget = false;
    return t;
}

// One entry: the thumbnail on the left, the name, the description and the author beside it.
GameObject* BuildEntry(Transform* parent)
{
    Image* thumb = nullptr;
    GameObject* go = UiFactory::ThumbnailRow(parent, "ModEntry", kEntryHeight, kThumbSize, thumb);

    auto* mod = go->AddComponent<ModBehaviour>();
    mod->thumbnail = thumb;
    // The offsets stack the three labels without gaps: 8 + 34 = 42, 42 + 44 = 86, and 86 + 26 =
    // 112, which leaves 8 of the 120 high entry below. Their x of 130 clears the 100 wide
    // thumbnail.
    mod->modName = EntryLabel(go, "Name", {130, -8}, 34, UiStyle::fontSize, true);
    mod->description = EntryLabel(go, "Description", {130, -42}, 44, 17, false);
    mod->author = EntryLabel(go, "Author", {130, -86}, 26, 16, false);
    if (Text* a = mod->author.Get()) a->color = UiStyle::muted;
    // Its labels are still empty, so the prefab is switched off to keep a blank row from showing.
    go->SetActive(false);
    return go;
}

}  // namespace

ModLoader* BuildModsPanel(GameObject* panel)
{
    GameObject* list = UiFactory::ScrollView(panel, "List", {0.5f, 0}, {0, 92}, {820, 460});
    GameObject* content = UiFactory::ScrollContent(list);
    if (auto* g = content->GetComponent<LayoutGroup>()) g->spacing = 8;
    Text* none = UiFactory::KeyedLabel(panel, "NoMods", "No mods yet. Put a mod's folder into the mods folder.", {0.5f, 0}, {0, 300},
                                       {800, 60});
    none->alignment = TextAnchor::MiddleCenter;
    none->color = UiStyle::muted;
    Button* open = UiFactory::KeyedButton(panel, "OpenFolder", "Open mods folder", {0.5f, 0}, {0, 46}, {320, UiStyle::controlHeight});
    open->onClick.AddListener([] {
        // Created first, so that there is a folder to open even before a mod was added.
        Files::CreateFolder(ModsFolder());
        Application::OpenFolder(ModsFolder());
    });

    auto* loader = panel->AddComponent<ModLoader>();
    loader->modificationPrefab = BuildEntry(&content->transform());
    loader->noModsLabel = &none->gameObject();
    return loader;
}

}  // namespace plinthar
