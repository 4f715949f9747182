<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>Corvane</name>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>opzione sconosciuta &quot;%1&quot;</translation>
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
        <translation>Uso: corvane [OPZIONE]... [FILE]...
Stampa foto (file JPEG e bitmap di Windows) con una procedura guidata.
I FILE vengono aggiunti all&apos;elenco delle foto all&apos;avvio, nell&apos;ordine indicato.

  -h, --help     mostra questo aiuto ed esce
  -v, --version  mostra la versione ed esce
  --             fine delle opzioni: i nomi successivi sono file, anche se
                 iniziano con un trattino
</translation>
    </message>
    <message>
        <source>Try &apos;corvane --help&apos; for more information.</source>
        <translation>Usare &quot;corvane --help&quot; per maggiori informazioni.</translation>
    </message>
    <message>
        <source>Corvane team</source>
        <translation>Team di Corvane</translation>
    </message>
    <message>
        <source>Contributors</source>
        <translation>Collaboratori</translation>
    </message>
    <message>
        <source>%1 %2, %3 x %4 pixels</source>
        <translation>%1 %2, %3 x %4 pixel</translation>
    </message>
    <message>
        <source>%1 pixels</source>
        <translation>%1 pixel</translation>
    </message>
    <message>
        <source>%1 pixels per inch</source>
        <translation>%1 pixel per pollice</translation>
    </message>
    <message>
        <source>%1 inches = about %2 cms</source>
        <translation>%1 pollici = circa %2 cm</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Conferma</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sì</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Memoria esaurita</translation>
    </message>
    <message>
        <source>List index out of bounds (%1)</source>
        <translation>Indice dell&apos;elenco fuori dai limiti (%1)</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>Impossibile aprire il file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>Is %1, not a file</source>
        <translation>È %1, non un file</translation>
    </message>
    <message>
        <source>a named pipe</source>
        <translation>una pipe con nome</translation>
    </message>
    <message>
        <source>a socket</source>
        <translation>un socket</translation>
    </message>
    <message>
        <source>a device</source>
        <translation>un dispositivo</translation>
    </message>
    <message>
        <source>a special file</source>
        <translation>un file speciale</translation>
    </message>
    <message>
        <source>Bitmap image is not valid</source>
        <translation>L&apos;immagine bitmap non è valida</translation>
    </message>
    <message>
        <source>JPEG error #%1</source>
        <translation>Errore JPEG n. %1</translation>
    </message>
    <message>
        <source>The JPEG file has too many scans (more than %1)</source>
        <translation>Il file JPEG ha troppe scansioni (più di %1)</translation>
    </message>
    <message>
        <source>Not enough memory for a bitmap of %1 x %2 pixels</source>
        <translation>Memoria insufficiente per una bitmap di %1 x %2 pixel</translation>
    </message>
    <message>
        <source>Invalid pixel format: %1 bits per pixel</source>
        <translation>Formato pixel non valido: %1 bit per pixel</translation>
    </message>
    <message>
        <source>Invalid ImageList Index</source>
        <translation>Indice dell&apos;elenco immagini non valido</translation>
    </message>
    <message>
        <source>There is no default printer currently selected</source>
        <translation>Nessuna stampante predefinita è attualmente selezionata</translation>
    </message>
    <message>
        <source>Operation not supported on selected printer</source>
        <translation>Operazione non supportata dalla stampante selezionata</translation>
    </message>
    <message>
        <source>Printer selected is not valid</source>
        <translation>La stampante selezionata non è valida</translation>
    </message>
    <message>
        <source>Printing in progress</source>
        <translation>Stampa in corso</translation>
    </message>
    <message>
        <source>Printer index out of range</source>
        <translation>Indice della stampante fuori dai limiti</translation>
    </message>
    <message>
        <source>Cannot create the spool file of the job: %1</source>
        <translation>Impossibile creare il file di spool del lavoro: %1</translation>
    </message>
    <message>
        <source>Cannot write the spool file of the job: %1</source>
        <translation>Impossibile scrivere il file di spool del lavoro: %1</translation>
    </message>
    <message>
        <source>the file was left incomplete</source>
        <translation>il file è rimasto incompleto</translation>
    </message>
    <message>
        <source>To &amp;Start Page</source>
        <translation>&amp;Prima pagina</translation>
    </message>
    <message>
        <source>To &amp;Last Page</source>
        <translation>&amp;Ultima pagina</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Indietro</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Avanti &gt;</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Fine</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Esci</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Guida</translation>
    </message>
    <message>
        <source>.</source>
        <extracomment>The full stop the error report ends a message with.</extracomment>
        <translation>.</translation>
    </message>
    <message>
        <source>Printer Properties</source>
        <translation>Proprietà della stampante</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Carta</translation>
    </message>
    <message>
        <source>Si&amp;ze:</source>
        <translation>&amp;Formato:</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>Sinistro:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>Superiore:</translation>
    </message>
    <message>
        <source>Right:</source>
        <translation>Destro:</translation>
    </message>
    <message>
        <source>Bottom:</source>
        <translation>Inferiore:</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientamento</translation>
    </message>
    <message>
        <source>&amp;Portrait</source>
        <translation>&amp;Verticale</translation>
    </message>
    <message>
        <source>&amp;Landscape</source>
        <translation>&amp;Orizzontale</translation>
    </message>
    <message>
        <source>Printer options</source>
        <translation>Opzioni della stampante</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Stampante</translation>
    </message>
    <message>
        <source>P&amp;roperties...</source>
        <translation>&amp;Proprietà...</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nome:</translation>
    </message>
    <message>
        <source>&amp;Copies:</source>
        <translation>&amp;Copie:</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>Imposta stampa</translation>
    </message>
    <message>
        <source>Resolve Conflicts</source>
        <translation>Risolvi conflitti</translation>
    </message>
    <message>
        <source>Custom size</source>
        <translation>Formato personalizzato</translation>
    </message>
    <message>
        <source>&amp;Width:</source>
        <translation>&amp;Larghezza:</translation>
    </message>
    <message>
        <source>&amp;Height:</source>
        <translation>&amp;Altezza:</translation>
    </message>
    <message>
        <source>In conflict with other settings</source>
        <translation>In conflitto con altre impostazioni</translation>
    </message>
    <message>
        <source>The printer cannot use these settings together: %1.</source>
        <translation>La stampante non può usare queste impostazioni insieme: %1.</translation>
    </message>
    <message>
        <source>&amp;Unit:</source>
        <translation>&amp;Unità:</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <translation>Cartella</translation>
    </message>
    <message>
        <source>File</source>
        <translation>File</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translation>File %1</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>File &amp;name:</source>
        <translation>&amp;Nome del file:</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translation>File di tipo:</translation>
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
        <translation>Crediti:</translation>
    </message>
    <message>
        <source>Contacts :</source>
        <translation>Contatti:</translation>
    </message>
    <message>
        <source>Write an e-mail to the makers</source>
        <translation>Scrivere un&apos;e-mail agli autori</translation>
    </message>
    <message>
        <source>Open the makers&apos; web site</source>
        <translation>Aprire il sito web degli autori</translation>
    </message>
    <message>
        <source>If you liked this Freeware, please make a small donation to the author...</source>
        <translation>Se questo freeware le è piaciuto, faccia una piccola donazione all&apos;autore...</translation>
    </message>
    <message>
        <source>Open the donation page</source>
        <translation>Aprire la pagina delle donazioni</translation>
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
        <translation>Uscire dal programma?</translation>
    </message>
    <message>
        <source>Photo to print,</source>
        <translation>Foto da stampare,</translation>
    </message>
    <message>
        <source> pixels</source>
        <translation> pixel</translation>
    </message>
    <message>
        <source>Welcome to Corvane 2.0</source>
        <translation>Benvenuti in Corvane 2.0</translation>
    </message>
    <message>
        <source>You will now be able to master your photo prints.</source>
        <translation>Ora potrà gestire al meglio la stampa delle sue foto.</translation>
    </message>
    <message>
        <source>Please click on the &quot;next&quot; button...</source>
        <translation>Fare clic sul pulsante &quot;Avanti&quot;...</translation>
    </message>
    <message>
        <source>Please open image(s)</source>
        <translation>Aprire le immagini</translation>
    </message>
    <message>
        <source>Please open one or more images to print...</source>
        <translation>Aprire una o più immagini da stampare...</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>Aggiungi...</translation>
    </message>
    <message>
        <source>Remove selected</source>
        <translation>Rimuovi selezionata</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Svuota</translation>
    </message>
    <message>
        <source>Progress of adding photos</source>
        <translation>Avanzamento dell&apos;aggiunta delle foto</translation>
    </message>
    <message>
        <source>FileName</source>
        <translation>Nome file</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Dimensione</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Opzioni</translation>
    </message>
    <message>
        <source>Photos to print</source>
        <translation>Foto da stampare</translation>
    </message>
    <message>
        <source>Each photo&apos;s file name, size in pixels and options</source>
        <translation>Nome file, dimensione in pixel e opzioni di ogni foto</translation>
    </message>
    <message>
        <source>Photo preview, no photo selected</source>
        <translation>Anteprima della foto, nessuna foto selezionata</translation>
    </message>
    <message>
        <source>Duplicate this photo...</source>
        <translation>Duplica questa foto...</translation>
    </message>
    <message>
        <source>Duplicate a photo</source>
        <translation>Duplicare una foto</translation>
    </message>
    <message>
        <source>Here you can duplicate a photo</source>
        <translation>Qui è possibile duplicare una foto</translation>
    </message>
    <message>
        <source>Number of photos (X)</source>
        <translation>Numero di foto (X)</translation>
    </message>
    <message>
        <source>Number of photos (Y)</source>
        <translation>Numero di foto (Y)</translation>
    </message>
    <message>
        <source>Margin between photos (X)</source>
        <translation>Margine tra le foto (X)</translation>
    </message>
    <message>
        <source>pixels</source>
        <translation>pixel</translation>
    </message>
    <message>
        <source>Margin between photos (Y)</source>
        <translation>Margine tra le foto (Y)</translation>
    </message>
    <message>
        <source>in pixels</source>
        <translation>in pixel</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplica</translation>
    </message>
    <message>
        <source>Tile sheet preview, empty</source>
        <translation>Anteprima del foglio di copie, vuota</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fatto</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <source>Print Type</source>
        <translation>Tipo di stampa</translation>
    </message>
    <message>
        <source>Please select how you want your image to be print</source>
        <translation>Selezionare come stampare l&apos;immagine</translation>
    </message>
    <message>
        <source>Picture :</source>
        <translation>Immagine:</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Immagine</translation>
    </message>
    <message>
        <source>Print Type :</source>
        <translation>Tipo di stampa:</translation>
    </message>
    <message>
        <source>Maximum size (center)</source>
        <translation>Dim. massima (centrata)</translation>
    </message>
    <message>
        <source>Full page stretching</source>
        <translation>Estendi alla pagina</translation>
    </message>
    <message>
        <source>Custom dimensions</source>
        <translation>Su misura</translation>
    </message>
    <message>
        <source>Will print the photo with the maximum size on the page without stretching it. It is the most used option.</source>
        <translation>Stampa la foto alla dimensione massima sulla pagina senza deformarla. È l&apos;opzione più usata.</translation>
    </message>
    <message>
        <source>Will print the photo stretched over all the page. Be careful to the Portrait\Landscape property...</source>
        <translation>Stampa la foto estesa su tutta la pagina. Attenzione all&apos;orientamento Verticale/Orizzontale...</translation>
    </message>
    <message>
        <source>Will let you choose the EXACT dimensions of the photo. It is the best choice if you know perfectly the size of your image.</source>
        <translation>Consente di scegliere le dimensioni ESATTE della foto. È la scelta migliore se si conosce con precisione la dimensione dell&apos;immagine.</translation>
    </message>
    <message>
        <source>Print Options</source>
        <translation>Opzioni di stampa</translation>
    </message>
    <message>
        <source>Please select your final print options.</source>
        <translation>Selezionare le opzioni di stampa finali.</translation>
    </message>
    <message>
        <source>Printer Options </source>
        <translation>Opzioni stampante </translation>
    </message>
    <message>
        <source>Paper informations </source>
        <translation>Informazioni carta </translation>
    </message>
    <message>
        <source>Image Informations</source>
        <translation>Info immagine</translation>
    </message>
    <message>
        <source>Printer name :</source>
        <translation>Nome stampante:</translation>
    </message>
    <message>
        <source>Printer name</source>
        <translation>Nome stampante</translation>
    </message>
    <message>
        <source>Page orientation :</source>
        <translation>Orientamento:</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Verticale</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Orizzontale</translation>
    </message>
    <message>
        <source>Other :</source>
        <translation>Altro:</translation>
    </message>
    <message>
        <source>Center the image</source>
        <translation>Centra immagine</translation>
    </message>
    <message>
        <source>Custom Dimension</source>
        <translation>Dimensioni personalizzate</translation>
    </message>
    <message>
        <source>inches</source>
        <translation>pollici</translation>
    </message>
    <message>
        <source>cms</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>Height :</source>
        <translation>Altezza:</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Larghezza</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altezza</translation>
    </message>
    <message>
        <source>Width unit</source>
        <translation>Unità della larghezza</translation>
    </message>
    <message>
        <source>Height unit</source>
        <translation>Unità dell&apos;altezza</translation>
    </message>
    <message>
        <source>Note : you can also set these options in the printer settings dialog...</source>
        <translation>Nota: è possibile impostare queste opzioni anche nella finestra delle impostazioni della stampante...</translation>
    </message>
    <message>
        <source>Page Dimensions :</source>
        <translation>Dimensioni pagina:</translation>
    </message>
    <message>
        <source>Heigth :</source>
        <translation>Altezza:</translation>
    </message>
    <message>
        <source>Printer Settings...</source>
        <translation>Impostazioni...</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Stampa...</translation>
    </message>
    <message>
        <source>Photo to print, none yet</source>
        <translation>Foto da stampare, ancora nessuna</translation>
    </message>
    <message>
        <source>About...</source>
        <translation>Informazioni...</translation>
    </message>
    <message>
        <source>Donate...</source>
        <translation>Dona...</translation>
    </message>
    <message>
        <source>Bitmaps and JPEGs</source>
        <translation>Bitmap e JPEG</translation>
    </message>
    <message>
        <source>All Files</source>
        <translation>Tutti i file</translation>
    </message>
    <message>
        <source>Illustration of %1</source>
        <translation>Illustrazione di %1</translation>
    </message>
    <message>
        <source>Preview of</source>
        <translation>Anteprima di</translation>
    </message>
    <message>
        <source>Un-duplicate</source>
        <translation>Annulla duplicazione</translation>
    </message>
    <message>
        <source>Photo to duplicate,</source>
        <translation>Foto da duplicare,</translation>
    </message>
    <message>
        <source>Tile sheet of</source>
        <translation>Foglio di copie di</translation>
    </message>
    <message>
        <source>%1 x %2 copies, %3 and %4 pixels apart</source>
        <translation>%1 x %2 copie, distanziate di %3 e %4 pixel</translation>
    </message>
    <message>
        <source>Duplicated</source>
        <translation>Duplicata</translation>
    </message>
    <message>
        <source>Do you want to print the image with theses settings ?</source>
        <translation>Stampare l&apos;immagine con queste impostazioni?</translation>
    </message>
    <message>
        <source>Width :</source>
        <comment>custom size, beside its field</comment>
        <translation>Largh.:</translation>
    </message>
    <message>
        <source>Width :</source>
        <comment>paper panel, above its values</comment>
        <translation>Larghezza:</translation>
    </message>
    <message>
        <source>Adding photos: %1 of %2</source>
        <extracomment>The progress window of adding photos: how many of the chosen photos are added so far.</extracomment>
        <translation>Aggiunta delle foto: %1 di %2</translation>
    </message>
</context>
</TS>
