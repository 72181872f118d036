#ifndef GUI_STOP_ANIMATION_CHAIN_CMD_H
#define GUI_STOP_ANIMATION_CHAIN_CMD_H

#include "GUICommand.h"
#include "GUIStreamingTypes.h"

/// Stops one animation chain of the animation handler, or all of them.
class CGUIStopAnimationChainCmd : public CGUICommand
{
public:
    static constexpr unsigned int STOPANIMATIONCHAIN_CMD_CLASSVERSION = 1;
    static constexpr const char* XMLTAG_ANIMATIONCHAINID = "AnimationChainID";
    static constexpr const char* XMLTAG_STOPALLCHAINS = "StopAllChains";

    CGUIStopAnimationChainCmd();

    virtual void ReadFromStream();
    virtual void WriteToStream(bool bWriteClassID);
    /// Every chain with the flag set, whatever the ID; else the chain of the
    /// ID (one without a chain is the handler's to report).
    virtual void Do();

    AnimationHandle_t GetAnimationChainID() const { return m_eAnimationChainID; }
    void SetAnimationChainID(AnimationHandle_t eID) { m_eAnimationChainID = eID; }
    bool GetStopAllChains() const { return m_bStopAllChains; }
    void SetStopAllChains(bool bStopAll) { m_bStopAllChains = bStopAll; }

private:
    AnimationHandle_t m_eAnimationChainID;
    bool m_bStopAllChains;
};

#endif // GUI_STOP_ANIMATION_CHAIN_CMD_H
