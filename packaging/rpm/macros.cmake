# Fedora's CMake macros, and the few build settings of Fedora's that Debian's
# rpm lacks, so that lifespan.spec builds here unchanged as Fedora builds it.
# Loaded only by scripts/package (rpmbuild --load), never system-wide.

# Where %cmake configures and builds: out of the source, as Fedora does.
%_vpath_srcdir .
%_vpath_builddir %{_vendor}-%{_target_os}-build
%__cmake /usr/bin/cmake
%__ctest /usr/bin/ctest
%__cmake_builddir %{_vpath_builddir}

%cmake \
  %{set_build_flags} \
  %{__cmake} \\\
    -S "%{_vpath_srcdir}" \\\
    -B "%{__cmake_builddir}" \\\
    -DCMAKE_C_FLAGS_RELEASE:STRING="-DNDEBUG" \\\
    -DCMAKE_CXX_FLAGS_RELEASE:STRING="-DNDEBUG" \\\
    -DCMAKE_VERBOSE_MAKEFILE:BOOL=ON \\\
    -DCMAKE_INSTALL_DO_STRIP:BOOL=OFF \\\
    -DCMAKE_INSTALL_PREFIX:PATH=%{_prefix} \\\
    -DINCLUDE_INSTALL_DIR:PATH=%{_includedir} \\\
    -DLIB_INSTALL_DIR:PATH=%{_libdir} \\\
    -DSYSCONF_INSTALL_DIR:PATH=%{_sysconfdir} \\\
    -DSHARE_INSTALL_PREFIX:PATH=%{_datadir} \\\
    -DBUILD_SHARED_LIBS:BOOL=ON

%cmake_build %{__cmake} --build "%{__cmake_builddir}" %{?_smp_mflags} --verbose
%cmake_install DESTDIR="%{buildroot}" %{__cmake} --install "%{__cmake_builddir}"
%ctest %{__ctest} --test-dir "%{__cmake_builddir}" --output-on-failure --force-new-ctest-process %{?_smp_mflags}

# The job count is the shell's at build time, not written into the
# expanded build recipe that the source RPM keeps: one source, one package, however
# many jobs built it.
%_smp_mflags -j${RPM_BUILD_NCPUS}

# Fedora's hardening: the stack protector, fortified calls, PIE, full RELRO.
%build_cflags %{optflags} -fstack-protector-strong -D_FORTIFY_SOURCE=2 -fPIE
%build_cxxflags %{optflags} -fstack-protector-strong -D_FORTIFY_SOURCE=2 -fPIE
%build_ldflags -Wl,-z,relro -Wl,-z,now -pie

# brp-compress gzips the manual pages, but uses bash's read -d and starts
# with #!/bin/sh, which on Debian is dash: run it with bash.
%__brp_compress /bin/bash /usr/lib/rpm/brp-compress %{_prefix}

# Documentation in /usr/share/doc/NAME, as on Fedora.
%_docdir_fmt %%{NAME}

# Debug information in -debuginfo and -debugsource packages, the binary
# stripped. rpm 4.20 and later emit %debug_package by themselves, where
# %_enable_debug_packages is set; an older one (which has no %rpmversion) is
# given it before %install, as Fedora did before 4.20. A second one, given
# to rpm 4.20, would end up in the %build script.
%_enable_debug_packages 1
%_debugsource_packages 1
%install %[v"%{?rpmversion}%{!?rpmversion:0}" < v"4.20" ? "%{?_enable_debug_packages:%{?buildsubdir:%{debug_package}}}" : ""]\
%%install\
%{nil}

# The same bytes from the same source: every time is the %changelog's, and
# no build host is recorded.
%source_date_epoch_from_changelog 1
%use_source_date_epoch_as_buildtime 1
%clamp_mtime_to_source_date_epoch 1
%_buildhost reproducible
