/*
 * A command that plays one sound resource through the sound wrapper. It keeps one request on that
 * sound in the resource manager for as long as it holds the ID. m_bRequested records whether that
 * request was actually taken, so the destructor and SetSoundID free only what was requested. The
 * sound ID streams as SoundID, ahead of the base part.
 */
#include "GUIPlaybackSoundCmd.h"

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"
#include "SndWrap.h"

CGUIPlaybackSoundCmd::CGUIPlaybackSoundCmd()
    : CGUICommand(0, 0, true), m_eID(static_cast<SoundResource_t>(0)), m_bRequested(false)
{
    SetXMLTag("GUIPlaybackSoundCommand");
}

CGUIPlaybackSoundCmd::~CGUIPlaybackSoundCmd()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // At shutdown the resource manager or the sound wrapper may have gone
    // first; the counts went with them.
    if (m_bRequested && rkManager.HasResourceManager() && rkManager.HasSndWrap())
    {
        rkManager.GetResourceManager().FreeSoundResource(m_eID);
    }
}

void CGUIPlaybackSoundCmd::SetSoundID(SoundResource_t eID)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // The new ID is requested before the old one is freed, which keeps the count above zero when
    // the same ID is set again. For example, setting sound 3 twice goes from one request to two
    // and back to one.
    const bool bCanRequest = rkManager.HasSndWrap();
    if (bCanRequest)
    {
        rkManager.GetResourceManager().RequestSoundResource(eID);
    }
    if (m_bRequested && rkManager.HasSndWrap())
    {
        rkManager.GetResourceManager().FreeSoundResource(m_eID);
    }
    m_eID = eID;
    m_bRequested = bCanRequest;
}

void CGUIPlaybackSoundCmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(PLAYBACKSOUNDCMD_CLASSVERSION, 0);
    const SoundResource_t eID = rkReader.ReadSoundID(XMLTAG_SOUNDID);
    CGUICommand::ReadFromStream();
    // The request is taken only after the base part is read, so a read that throws takes none.
    SetSoundID(eID);
}

void CGUIPlaybackSoundCmd::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_PLAYBACK_SOUND, PLAYBACKSOUNDCMD_CLASSVERSION);
    rkWriter.WriteSoundID(m_eID, XMLTAG_SOUNDID);
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIPlaybackSoundCmd::Do()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasSndWrap())
    {
        GUILOG(GUI_TRACE_WARNING, Zov_String("CGUIPlaybackSoundCmd::Do: No sound wrapper installed; sound ") +
                                      Zov_String(static_cast<int>(m_eID)) + " is not played.\n");
        return;
    }
    rkManager.GetSndWrap().PlaySnd(m_eID, PLAY_WITHOUT_WAITING);
}
