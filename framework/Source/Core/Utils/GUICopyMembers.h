#ifndef GUI_COPY_MEMBERS_H
#define GUI_COPY_MEMBERS_H

/// Copies the named members of rkFrom into rkTo, in the order given: the
/// plain settings that a copy assignment takes over as they are. Members
/// that hold resources, buffers or running state stay with the class's own
/// code. The members must be declared in T itself.
template <class T, class... M>
void CopyMembers(T& rkTo, const T& rkFrom, M T::*... apMembers)
{
    ((rkTo.*apMembers = rkFrom.*apMembers), ...);
}

#endif // GUI_COPY_MEMBERS_H
