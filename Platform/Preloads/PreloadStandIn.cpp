// The libraries the Windows build of the core needs loaded before it (graphics, Qt, Boost) have
// no part in the Linux build; the plug-in folder carries this empty library under each of their
// names, so the runtime module's start-up finds every file it loads.
