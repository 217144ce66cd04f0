# Both tags written by mutagen, in ID3v2.3 and ID3v1.1, with Latin-1 texts.
import sys
from mutagen.id3 import ID3, TIT2, TPE1, TALB, TRCK, TDRC, TCON, COMM, TCOM, TCOP, TENC, WXXX
t = ID3()
for frame in (TIT2(encoding=0, text="Cím"), TPE1(encoding=0, text="Énekes"),
              TALB(encoding=0, text="Lemez"), TRCK(encoding=0, text="7/12"),
              TDRC(encoding=0, text="1999"), TCON(encoding=0, text="Rock"),
              COMM(encoding=0, lang="eng", desc="", text="Jó"),
              TCOM(encoding=0, text="Composer A"), TCOP(encoding=0, text="2000 Kiadó"),
              TENC(encoding=0, text="LAME"), WXXX(encoding=0, desc="", url="http://example.org/")):
    t.add(frame)
t.update_to_v23()
t.save(sys.argv[1], v1=2, v2_version=3)
