#ifndef GUI_START_ANIMATION_CHAIN_CMD_H
#define GUI_START_ANIMATION_CHAIN_CMD_H

#include "GUICommand.h"
#include "GUIStreamingTypes.h"

/// Starts one animation chain of the animation handler.
class CGUIStartAnimationChainCmd : public CGUICommand
{
public:
    static constexpr unsigned int STARTANIMATIONCHAIN_CMD_CLASSVERSION = 2;
    static constexpr const char* XMLTAG_ANIMATIONCHAINID = "AnimationChainID";
    /// Only in version 1 files; read and ignored.
    static constexpr const char* XMLTAG_STARTSINGLEANIMATIONCHAIN = "StartSingleAnimationChain";

    CGUIStartAnimationChainCmd();

    virtual void ReadFromStream();
    virtual void WriteToStream(bool bWriteClassID);
    /// An ID without a chain is the handler's to report.
    virtual void Do();

    AnimationHandle_t GetAnimationChainID() const { return m_eAnimationChainID; }
    void SetAnimationChainID(AnimationHandle_t eID) { m_eAnimationChainID = eID; }

private:
    AnimationHandle_t m_eAnimationChainID;
};

#endif // GUI_START_ANIMATION_CHAIN_CMD_H
