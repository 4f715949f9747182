<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>Corvane</name>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>nieznana opcja „%1”</translation>
    </message>
    <message>
        <source>Usage: corvane [OPTION]... [FILE]...
Print photos (JPEG and Windows bitmap files) with a step-by-step wizard.
The FILEs are added to the photo list at start, in the order given.

  -h, --help     show this help and exit
  -v, --version  show the version and exit
  --             end of options: the names after it are files, even if they
                 begin with a dash
</source>
        <translation>Użycie: corvane [OPCJA]... [PLIK]...
Drukuje zdjęcia (pliki JPEG i mapy bitowe Windows) za pomocą kreatora
krok po kroku.
PLIKI są dodawane do listy zdjęć przy uruchomieniu, w podanej kolejności.

  -h, --help     wyświetla tę pomoc i kończy działanie
  -v, --version  wyświetla wersję i kończy działanie
  --             koniec opcji: nazwy po nim są plikami, nawet jeśli
                 zaczynają się od myślnika
</translation>
    </message>
    <message>
        <source>Try &apos;corvane --help&apos; for more information.</source>
        <translation>Polecenie „corvane --help” wyświetli więcej informacji.</translation>
    </message>
    <message>
        <source>Corvane team</source>
        <translation>Zespół Corvane</translation>
    </message>
    <message>
        <source>Contributors</source>
        <translation>Współtwórcy</translation>
    </message>
    <message>
        <source>%1 %2, %3 x %4 pixels</source>
        <translation>%1 %2, %3 x %4 pikseli</translation>
    </message>
    <message>
        <source>%1 pixels</source>
        <translation>%1 px</translation>
    </message>
    <message>
        <source>%1 pixels per inch</source>
        <translation>%1 px na cal</translation>
    </message>
    <message>
        <source>%1 inches = about %2 cms</source>
        <translation>%1″ = ok. %2 cm</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Potwierdzenie</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Tak</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nie</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Brak pamięci</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Indeks listy poza zakresem (%1)</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Nie można otworzyć pliku „%1”. %2</translation>
    </message>
    <message>
        <source>Is %1, not a file</source>
        <translation>To %1, a nie plik</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>potok nazwany</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>gniazdo</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>urządzenie</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>plik specjalny</translation>
    </message>
    <message>
        <source>Bitmap image is not valid</source>
        <translation>Nieprawidłowy obraz mapy bitowej</translation>
    </message>
    <message>
        <source>JPEG error #%1</source>
        <translation>Błąd JPEG nr %1</translation>
    </message>
    <message>
        <source>The JPEG file has too many scans (more than %1)</source>
        <translation>Plik JPEG ma zbyt wiele skanów (ponad %1)</translation>
    </message>
    <message>
        <source>Not enough memory for a bitmap of %1 x %2 pixels</source>
        <translation>Za mało pamięci na mapę bitową o wymiarach %1 x %2 pikseli</translation>
    </message>
    <message>
        <source>Invalid pixel format: %1 bits per pixel</source>
        <translation>Nieprawidłowy format pikseli (bitów na piksel: %1)</translation>
    </message>
    <message>
        <source>Invalid ImageList Index</source>
        <translation>Nieprawidłowy indeks ImageList</translation>
    </message>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>Obecnie nie wybrano drukarki domyślnej</translation>
    </message>
    <message>
        <source>Operation not supported on selected printer</source>
        <translation>Wybrana drukarka nie obsługuje tej operacji</translation>
    </message>
    <message>
        <source>Printer selected is not valid</source>
        <translation>Wybrana drukarka jest nieprawidłowa</translation>
    </message>
    <message>
        <source>Printing in progress</source>
        <translation>Trwa drukowanie</translation>
    </message>
    <message>
        <source>Printer index out of range</source>
        <translation>Indeks drukarki poza zakresem</translation>
    </message>
    <message>
        <source>Cannot create the spool file of the job: %1</source>
        <translation>Nie można utworzyć pliku bufora wydruku dla zadania: %1</translation>
    </message>
    <message>
        <source>Cannot write the spool file of the job: %1</source>
        <translation>Nie można zapisać pliku bufora wydruku dla zadania: %1</translation>
    </message>
    <message>
        <source>the file was left incomplete</source>
        <translation>plik pozostał niekompletny</translation>
    </message>
    <message>
        <source>To &amp;Start Page</source>
        <translation>Na &amp;początek</translation>
    </message>
    <message>
        <source>To &amp;Last Page</source>
        <translation>Na &amp;koniec</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Wstecz</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Dalej &gt;</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Zakończ</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Zakończ</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Pomo&amp;c</translation>
    </message>
    <message>
        <source>.</source>
        <extracomment>The full stop the error report ends a message with.</extracomment>
        <translation>.</translation>
    </message>
    <message>
        <source>Printer Properties</source>
        <translation>Właściwości drukarki</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Si&amp;ze:</source>
        <translation>&amp;Rozmiar:</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Lewy:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Górny:</translation>
    </message>
    <message>
        <source>Right:</source>
        <translation>Prawy:</translation>
    </message>
    <message>
        <source>Bottom:</source>
        <translation>Dolny:</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientacja</translation>
    </message>
    <message>
        <source>&amp;Portrait</source>
        <translation>&amp;Pionowa</translation>
    </message>
    <message>
        <source>&amp;Landscape</source>
        <translation>P&amp;ozioma</translation>
    </message>
    <message>
        <source>Printer options</source>
        <translation>Opcje drukarki</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Drukarka</translation>
    </message>
    <message>
        <source>P&amp;roperties...</source>
        <translation>&amp;Właściwości...</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nazwa:</translation>
    </message>
    <message>
        <source>&amp;Copies:</source>
        <translation>&amp;Kopie:</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>Ustawienia wydruku</translation>
    </message>
    <message>
        <source>Resolve Conflicts</source>
        <translation>Rozwiąż konflikty</translation>
    </message>
    <message>
        <source>Custom size</source>
        <translation>Rozmiar niestandardowy</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Szerokość:</translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation>&amp;Wysokość:</translation>
    </message>
    <message>
        <source>In conflict with other settings</source>
        <translation>W konflikcie z innymi ustawieniami</translation>
    </message>
    <message>
        <source>The printer cannot use these settings together: %1.</source>
        <translation>Drukarka nie może użyć tych ustawień jednocześnie: %1.</translation>
    </message>
    <message>
        <source>&amp;Unit:</source>
        <translation>&amp;Jednostka:</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <translation>Katalog</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Plik</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>Plik %1</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>File &amp;name:</source>
        <translation>Nazwa &amp;pliku:</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>Pliki rodzaju:</translation>
    </message>
</context>
<context>
    <name>corvane::TFDAbout</name>
    <message>
        <source>Corvane 2.0</source>
        <translation>Corvane 2.0</translation>
    </message>
    <message>
        <source>Credits :</source>
        <translation>Autorzy:</translation>
    </message>
    <message>
        <source>Contacts :</source>
        <translation>Kontakt:</translation>
    </message>
    <message>
        <source>Write an e-mail to the makers</source>
        <translation>Napisz wiadomość e-mail do twórców</translation>
    </message>
    <message>
        <source>Open the makers&apos; web site</source>
        <translation>Otwórz witrynę internetową twórców</translation>
    </message>
    <message>
        <source>If you liked this Freeware, please make a small donation to the author...</source>
        <translation>Jeśli ten darmowy program się Państwu spodobał, prosimy o drobną darowiznę dla autora...</translation>
    </message>
    <message>
        <source>Open the donation page</source>
        <translation>Otwórz stronę darowizn</translation>
    </message>
</context>
<context>
    <name>corvane::TFMain</name>
    <message>
        <source>Corvane 2.0</source>
        <translation>Corvane 2.0</translation>
    </message>
    <message>
        <source>Do you want to quit ?</source>
        <translation>Czy zakończyć działanie programu?</translation>
    </message>
    <message>
        <source>Photo to print,</source>
        <translation>Zdjęcie do wydrukowania,</translation>
    </message>
    <message>
        <source> pixels</source>
        <translation> pikseli</translation>
    </message>
    <message>
        <source>Welcome to Corvane 2.0</source>
        <translation>Witamy w programie Corvane 2.0</translation>
    </message>
    <message>
        <source>You will now be able to master your photo prints.</source>
        <translation>Teraz wydruki zdjęć będą w pełni pod Państwa kontrolą.</translation>
    </message>
    <message>
        <source>Please click on the &quot;next&quot; button...</source>
        <translation>Proszę kliknąć przycisk „Dalej”...</translation>
    </message>
    <message>
        <source>Please open image(s)</source>
        <translation>Proszę otworzyć obraz(y)</translation>
    </message>
    <message>
        <source>Please open one or more images to print...</source>
        <translation>Proszę otworzyć jeden lub więcej obrazów do wydrukowania...</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>Dodaj...</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>Usuń zaznaczone</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Wyczyść</translation>
    </message>
    <message>
        <source>Progress of adding photos</source>
        <translation>Postęp dodawania zdjęć</translation>
    </message>
    <message>
        <source>FileName</source>
        <translation>Nazwa pliku</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Rozmiar</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opcje</translation>
    </message>
    <message>
        <source>Photos to print</source>
        <translation>Zdjęcia do wydrukowania</translation>
    </message>
    <message>
        <source>Each photo&apos;s file name, size in pixels and options</source>
        <translation>Nazwa pliku, rozmiar w pikselach i opcje każdego zdjęcia</translation>
    </message>
    <message>
        <source>Photo preview, no photo selected</source>
        <translation>Podgląd zdjęcia, nie zaznaczono zdjęcia</translation>
    </message>
    <message>
        <source>Duplicate this photo...</source>
        <translation>Powiel to zdjęcie...</translation>
    </message>
    <message>
        <source>Duplicate a photo</source>
        <translation>Powielanie zdjęcia</translation>
    </message>
    <message>
        <source>Here you can duplicate a photo</source>
        <translation>Tutaj można powielić zdjęcie</translation>
    </message>
    <message>
        <source>Number of photos (X)</source>
        <translation>Liczba zdjęć (X)</translation>
    </message>
    <message>
        <source>Number of photos (Y)</source>
        <translation>Liczba zdjęć (Y)</translation>
    </message>
    <message>
        <source>Margin between photos (X)</source>
        <translation>Odstęp między zdjęciami (X)</translation>
    </message>
    <message>
        <source>pixels</source>
        <translation>pikseli</translation>
    </message>
    <message>
        <source>Margin between photos (Y)</source>
        <translation>Odstęp między zdjęciami (Y)</translation>
    </message>
    <message>
        <source>in pixels</source>
        <translation>w pikselach</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Powiel</translation>
    </message>
    <message>
        <source>Tile sheet preview, empty</source>
        <translation>Podgląd arkusza kopii, pusty</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Gotowe</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Print Type</source>
        <translation>Rodzaj wydruku</translation>
    </message>
    <message>
        <source>Please select how you want your image to be print</source>
        <translation>Proszę wybrać sposób wydrukowania obrazu</translation>
    </message>
    <message>
        <source>Picture :</source>
        <translation>Obraz:</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Obraz</translation>
    </message>
    <message>
        <source>Print Type :</source>
        <translation>Rodzaj wydruku:</translation>
    </message>
    <message>
        <source>Maximum size (center)</source>
        <translation>Maks. rozmiar (na środku)</translation>
    </message>
    <message>
        <source>Full page stretching</source>
        <translation>Na całą stronę</translation>
    </message>
    <message>
        <source>Custom dimensions</source>
        <translation>Własne wymiary</translation>
    </message>
    <message>
        <source>Will print the photo with the maximum size on the page without stretching it. It is the most used option.</source>
        <translation>Drukuje zdjęcie w największym rozmiarze mieszczącym się na stronie, bez rozciągania. To najczęściej używana opcja.</translation>
    </message>
    <message>
        <source>Will print the photo stretched over all the page. Be careful to the Portrait\Landscape property...</source>
        <translation>Drukuje zdjęcie rozciągnięte na całą stronę. Proszę zwrócić uwagę na ustawienie Pionowa\Pozioma...</translation>
    </message>
    <message>
        <source>Will let you choose the EXACT dimensions of the photo. It is the best choice if you know perfectly the size of your image.</source>
        <translation>Pozwala wybrać DOKŁADNE wymiary zdjęcia. To najlepszy wybór, gdy rozmiar obrazu jest dokładnie znany.</translation>
    </message>
    <message>
        <source>Print Options</source>
        <translation>Opcje wydruku</translation>
    </message>
    <message>
        <source>Please select your final print options.</source>
        <translation>Proszę wybrać ostateczne opcje wydruku.</translation>
    </message>
    <message>
        <source>Printer Options </source>
        <translation>Opcje drukarki </translation>
    </message>
    <message>
        <source>Paper informations </source>
        <translation>Informacje o papierze </translation>
    </message>
    <message>
        <source>Image Informations</source>
        <translation>Informacje o obrazie</translation>
    </message>
    <message>
        <source>Printer name :</source>
        <translation>Nazwa drukarki:</translation>
    </message>
    <message>
        <source>Printer name</source>
        <translation>Nazwa drukarki</translation>
    </message>
    <message>
        <source>Page orientation :</source>
        <translation>Orientacja strony:</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Pionowa</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Pozioma</translation>
    </message>
    <message>
        <source>Other :</source>
        <translation>Inne:</translation>
    </message>
    <message>
        <source>Center the image</source>
        <translation>Wyśrodkuj obraz</translation>
    </message>
    <message>
        <source>Custom Dimension</source>
        <translation>Własne wymiary</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>cale</translation>
    </message>
    <message>
        <source>cms</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>Height :</source>
        <translation>Wys.:</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Szerokość</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Wysokość</translation>
    </message>
    <message>
        <source>Width unit</source>
        <translation>Jednostka szerokości</translation>
    </message>
    <message>
        <source>Height unit</source>
        <translation>Jednostka wysokości</translation>
    </message>
    <message>
        <source>Note : you can also set these options in the printer settings dialog...</source>
        <translation>Uwaga: te opcje można też ustawić w oknie ustawień drukarki...</translation>
    </message>
    <message>
        <source>Page Dimensions :</source>
        <translation>Wymiary strony:</translation>
    </message>
    <message>
        <source>Heigth :</source>
        <translation>Wysokość:</translation>
    </message>
    <message>
        <source>Printer Settings...</source>
        <translation>Ustawienia...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Drukuj...</translation>
    </message>
    <message>
        <source>Photo to print, none yet</source>
        <translation>Zdjęcie do wydrukowania, jeszcze brak</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>O programie...</translation>
    </message>
    <message>
        <source>Donate...</source>
        <translation>Wesprzyj...</translation>
    </message>
    <message>
        <source>Bitmaps and JPEGs</source>
        <translation>Mapy bitowe i pliki JPEG</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Wszystkie pliki</translation>
    </message>
    <message>
        <source>Illustration of %1</source>
        <translation>Ilustracja: %1</translation>
    </message>
    <message>
        <source>Preview of</source>
        <translation>Podgląd</translation>
    </message>
    <message>
        <source>Un-duplicate</source>
        <translation>Cofnij powielenie</translation>
    </message>
    <message>
        <source>Photo to duplicate,</source>
        <translation>Zdjęcie do powielenia,</translation>
    </message>
    <message>
        <source>Tile sheet of</source>
        <translation>Arkusz kopii</translation>
    </message>
    <message>
        <source>%1 x %2 copies, %3 and %4 pixels apart</source>
        <translation>Kopie: %1 x %2, odstępy w pikselach: %3 i %4</translation>
    </message>
    <message>
        <source>Duplicated</source>
        <translation>Powielone</translation>
    </message>
    <message>
        <source>Do you want to print the image with theses settings ?</source>
        <translation>Czy wydrukować obraz z tymi ustawieniami?</translation>
    </message>
    <message>
        <source>Width :</source>
        <comment>custom size, beside its field</comment>
        <translation>Szer.:</translation>
    </message>
    <message>
        <source>Width :</source>
        <comment>paper panel, above its values</comment>
        <translation>Szerokość:</translation>
    </message>
    <message>
        <source>Adding photos: %1 of %2</source>
        <extracomment>The progress window of adding photos: how many of the chosen photos are added so far.</extracomment>
        <translation>Dodawanie zdjęć: %1 z %2</translation>
    </message>
</context>
</TS>
