#pragma once
// Tutorials. The tutorial manager shows a numbered one-picture tutorial the
// first time the player reaches the place that asks for it (once per
// installation, "Tutorial#N" in the stored preferences), pausing the game
// while it is open. The tutorial window is a paged panel (previous, next,
// close) that a campaign level opens after its opening flight.
//
// Object paths: "Tutorials/TutorialPanel/Close" (the manager's picture),
// "TutorialWindowUI/Window/Next", ".../Prev", ".../Close", ".../Pages/Page0" ...
#include <memory>
#include <string>
#include <vector>

#include "core/world/published.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace plinthar {

class Image;
class Sprite;
template <class T> class TypeBuilder;

/// One tutorial's picture in each of the two languages that have pictures.
struct Tutorial {
    std::string engImage, ruImage;  // sprite resource paths
    static void Describe(TypeBuilder<Tutorial>& t);
};

class TutorialManager final : public Component {
public:
    static inline Published<TutorialManager> Instance;
    std::vector<Tutorial> tutorials;  // by tutorial number
    Ref<GameObject> tutorialWindow;   // the panel
    Ref<Image> tutorialImage;
    std::string prefsName = "Tutorial#";
    float lastTime = 1;               // the time scale before the tutorial opened
    int shown = -1;                   // the tutorial open now, -1 when none

    /// Shows tutorial `id` unless it has been shown before.
    void OpenTutorial(int id);
    void OpenFirstTutorial() { OpenTutorial(0); }
    void CloseTutorial();
    /// Forgets which tutorials were shown: each shows again.
    void ResetTutorials();

    void Awake() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<TutorialManager>& t);

private:
    void BuildInterface();
};

class TutorialWindow final : public Component {
public:
    static inline Published<TutorialWindow> Instance;
    Ref<GameObject> block, tutorialWindow, nextButton, prevButton, closeButton;
    std::vector<Ref<GameObject>> pages;
    std::vector<std::string> pageKeys;  // the pages' texts (localisation keys) when the scene gives no page objects
    int thenTutorial = -1;              // the scene's one-picture tutorial shown (once) when the window closes; -1 none

    void OpenTutorial();
    void CloseTutorial();
    void NextMap();
    void PrevMap();
    int currentIndex() const { return currentIndex_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<TutorialWindow>& t);

private:
    void BuildInterface();
    void ShowPage();
    int currentIndex_ = 0;
};

void RegisterTutorialTypes();

}  // namespace plinthar
