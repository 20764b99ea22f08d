// Image handles: the fixed images and the speaker portraits of "data\graph".
#pragma once

#include <map>
#include <string>

// The fixed images and the speaker portraits, loaded from "data\graph".
class GraphMng {
  public:
    static GraphMng& GetInstance();

    GraphMng() = default;
    virtual ~GraphMng();

    void LoadAll();
    void RegisterPortrait(std::string key);
    int GetPortrait(std::string key);

    int storyBackground = 0;
    int mainBackground = 0;
    int successParticle = 0;
    int failureParticle = 0;
    int windowFrame = 0;
    int conversationWindow = 0;
    int saveIcon = 0;
    int loadIcon = 0;
    int configIcon = 0;
    int helpIcon = 0;
    int slider = 0;
    int bar = 0;
    int scrollDown = 0;
    int scrollUp = 0;
    std::map<std::string, int> portraits;
};
