#ifndef SND_WRAP_H
#define SND_WRAP_H

/// The abstract sound wrapper: loads, unloads and plays sounds by ID.
/// Owned by the application, installed in the component manager before the
/// root object is built.
class CSndWrap
{
public:
    /// Has the component manager delete the sound wrapper.
    static void DeleteInstance();

    virtual ~CSndWrap();

    /// The number of sound slots.
    virtual unsigned int GetNOFSounds() const { return m_uiNOFSounds; }

    /// The base keeps its fixed count: warns and returns false.
    virtual bool SetNOFSounds(unsigned int uiNOFSounds);

protected:
    /// uiNOFSounds: the starting number of sound slots.
    explicit CSndWrap(unsigned int uiNOFSounds = 0);

    unsigned int m_uiNOFSounds;

private:
    CSndWrap(const CSndWrap&);
    CSndWrap& operator=(const CSndWrap&);
};

#endif // SND_WRAP_H
